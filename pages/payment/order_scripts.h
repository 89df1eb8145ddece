// The two browser scripts of the payment order forms: the required-field
// test on submit and the amount mask of the amount field.
#pragma once

#include <string_view>

namespace tarvenix::payment {

// The form's onSubmit returns this function's result, and false keeps the browser from posting.
// The fields are tested in the order they stand on the page, so the first empty one gets the alert
// and the focus. The mobile number and the message are optional and not tested. In a raw string
// like this the text must not contain a closing parenthesis directly followed by a double quote,
// which would end the literal; the mask handlers further down use a js delimiter for that reason.
inline constexpr std::string_view kCheckFormScript = R"(<script language="javascript">
function CheckForm()
{
	if (document.alipayment.aliorder.value.length == 0) {
		alert("请输入商品订单号码.");
		document.alipayment.aliorder.focus();
		return false;
	}
	if (document.alipayment.aliname.value.length == 0) {
		alert("请输入收货人的姓名.");
		document.alipayment.aliname.focus();
		return false;
	}
	if (document.alipayment.alimoney.value.length == 0) {
		alert("请输入付款金额.");
		document.alipayment.alimoney.focus();
		return false;
	}
	if (document.alipayment.aliaddress.value.length == 0) {
		alert("请输入收货人的地址.");
		document.alipayment.aliaddress.focus();
		return false;
	}
	if (document.alipayment.aliPhone.value.length == 0) {
		alert("请收货人的电话.");
		document.alipayment.aliPhone.focus();
		return false;
	}
	if (document.alipayment.aliZipCode.value.length == 0) {
		alert("请输入邮政编码.");
		document.alipayment.aliZipCode.focus();
		return false;
	}
	return true;
}
</script>
)";

// The pattern allows digits, one point and up to two decimals. With "12.3" and the caret at the
// end, typing 4 gives "12.34" and passes; another 5 would give "12.345" and is refused. With "34"
// selected in "12.34", typing x removes the selection, leaving "12.", and drops the x. The zero
// timeout lets the browser put the composed word into the field before it is tested. The pattern
// stands here once and in each of the three handlers below, so change all four together.
inline constexpr std::string_view kRegInputScript = R"(<script language="javascript">
// The amount mask: text goes into the amount field only when the value it
// leaves, the text in place of the field's selection, is still an amount
// of the form 300.00. Deleting is never tested.
function regInput(obj, reg, inputStr)
{
	if (inputStr == "") return true
	var start = obj.selectionStart, end = obj.selectionEnd
	if (reg.test(obj.value.substring(0, start) + inputStr + obj.value.substring(end))) return true
	// Typing over a selection takes it away even when the typed text is refused.
	if (start != end && document.activeElement == obj) obj.setRangeText("", start, end, "start")
	return false
}
(function (obj, reg) {
	// Text that comes without a key press: a character the keyboard has no key
	// for, and a drop, tested here at the point where it lands.
	obj.addEventListener("beforeinput", function (event) {
		if ((event.inputType == "insertText" || event.inputType == "insertFromDrop") && event.data != null && !regInput(obj, reg, event.data)) event.preventDefault()
	})
	// An input method's word cannot be refused while it is composed: when the
	// word taken leaves no amount, the field goes back to what it held.
	var before = null
	obj.addEventListener("compositionstart", function () {
		before = { text: obj.value.substring(0, obj.selectionStart) + obj.value.substring(obj.selectionEnd), caret: obj.selectionStart }
	})
	obj.addEventListener("compositionend", function () {
		var back = before
		before = null
		setTimeout(function () {
			if (back == null || reg.test(obj.value)) return
			obj.value = back.text
			obj.setSelectionRange(back.caret, back.caret)
		}, 0)
	})
})(document.alipayment.alimoney, /^\d*\.?\d{0,2}$/)
</script>
)";

// The amount field's three mask handlers, after its other attributes: each
// passes the text it would insert (none for a key that inserts nothing, as
// Enter, which submits the form, or a shortcut).
inline constexpr std::string_view kAmountMask =
    R"js(onkeypress="return regInput(this, /^\d*\.?\d{0,2}$/, event.ctrlKey || event.metaKey || event.key.length != 1 ? '' : event.key)" )js"
    R"js(onpaste="return regInput(this, /^\d*\.?\d{0,2}$/, event.clipboardData.getData('text'))" )js"
    R"js(ondrop="return regInput(this, /^\d*\.?\d{0,2}$/, event.dataTransfer.getData('text'))")js";

}  // namespace tarvenix::payment
