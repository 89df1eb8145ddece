// The two browser scripts of the payment order forms: the required-field
// test on submit and the amount mask of the amount field.
#pragma once

#include <string_view>

namespace tarvenix::payment {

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

inline constexpr std::string_view kRegInputScript = R"(<script language="javascript">
function regInput(obj, reg, inputStr)
{
	var docSel = document.selection.createRange()
	if (docSel.parentElement().tagName != "INPUT") return false
	oSel = docSel.duplicate()
	oSel.text = ""
	var srcRange = obj.createTextRange()
	oSel.setEndPoint("StartToStart", srcRange)
	var str = oSel.text + inputStr + srcRange.text.substr(oSel.text.length)
	return reg.test(str)
}
</script>
)";

// The amount field's three mask handlers, after its other attributes.
inline constexpr std::string_view kAmountMask =
    R"js(onkeypress="return regInput(this, /^\d*\.?\d{0,2}$/, String.fromCharCode(event.keyCode))" )js"
    R"js(onpaste="return regInput(this, /^\d*\.?\d{0,2}$/, window.clipboardData.getData('Text'))" )js"
    R"js(ondrop="return regInput(this, /^\d*\.?\d{0,2}$/, event.dataTransfer.getData('Text'))")js";

}  // namespace tarvenix::payment
