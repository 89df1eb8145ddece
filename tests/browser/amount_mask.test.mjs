// The amount field of the three payment order forms as a payer types,
// pastes and drops into it: only an amount of the form 300.00 goes in, and
// the order then reaches the preview and the pay link as typed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, launchBrowser, visitor, loginMember } from './harness.mjs';

let site;
let browser;
before(async () => {
  site = await startSite({ PayToPrefix: 'https://pay.example.com/payto:', PartnerId: '2088000000000000' });
  site.sql("UPDATE config SET pay = 'seller@example.com', paykey = 'k3y', vipje = 100");
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

const forms = [
  { page: 'index_pay', start: '', member: false, preview: '/pay.asp' },
  { page: 'sd_pay', start: '100', member: false, preview: '/pay.asp' },
  { page: 'gmhb', start: '', member: true, preview: '/gmhbchk.asp' },
];

// A payer's browser on the form, its amount field emptied; the context
// holds the page errors and may read and write the clipboard.
async function openForm(form) {
  const context = await visitor(browser);
  context.setDefaultTimeout(5000);
  if (form.member) await loginMember(context, site);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.base });
  const page = await context.newPage();
  await page.goto(`${site.base}/${form.page}.asp`);
  const box = page.locator('input[name="alimoney"]');
  return { context, page, box };
}

// Puts the field at `value` with `from`..`to` selected (the caret where
// they meet), as a payer's clicks and deletions would leave it.
async function place(box, value, from = value.length, to = from) {
  await box.focus();
  await box.evaluate((el, [v, a, b]) => {
    el.value = v;
    el.setSelectionRange(a, b);
  }, [value, from, to]);
}

for (const form of forms) {
  test(`${form.page}: a key that leaves no amount is refused`, async () => {
    const { context, page, box } = await openForm(form);
    assert.equal(await box.inputValue(), form.start);
    await box.focus();
    await page.keyboard.press('End');
    await page.keyboard.type('.5');
    assert.equal(await box.inputValue(), `${form.start}.5`);
    const cases = [
      ['300.00', '300.00'],
      ['12.345', '12.34'],
      ['1,000元', '1000'],
      ['-5', '5'],
      ['+5', '5'],
      ['1.2.3', '1.23'],
      ['1.23.4', '1.23'],
      ['1 2', '12'],
      ['x.y', '.'],
      ['3.', '3.'],
      ['12345678901', '1234567890'],
    ];
    for (const [typed, kept] of cases) {
      await place(box, '');
      await page.keyboard.type(typed);
      assert.equal(await box.inputValue(), kept, `typing ${typed}`);
    }

    // In the middle of the amount, over a selection or at the caret.
    const middle = [
      // [value, selection from, to, typed, kept]
      ['1234', 1, 3, '.', '1.4'],
      ['12.34', 3, 5, '5', '12.5'],
      ['1.23', 1, 1, '5', '15.23'],
      ['1.23', 4, 4, '4', '1.23'],
      ['1.23', 0, 0, '.', '1.23'],
      ['1.23', 2, 2, '9', '1.23'],
      // A refused key still takes the selected text away.
      ['12.34', 1, 3, 'a', '134'],
    ];
    for (const [value, from, to, typed, kept] of middle) {
      await place(box, value, from, to);
      await page.keyboard.type(typed);
      assert.equal(await box.inputValue(), kept, `typing ${typed} over ${value}[${from},${to}]`);
    }

    // An input method's word that leaves no amount is taken back.
    await place(box, '12');
    const ime = await context.newCDPSession(page);
    await ime.send('Input.imeSetComposition', { text: 'yuan', selectionStart: 4, selectionEnd: 4 });
    await ime.send('Input.insertText', { text: '元' });
    await page.waitForFunction(() => document.alipayment.alimoney.value === '12');
    await ime.send('Input.imeSetComposition', { text: '5', selectionStart: 1, selectionEnd: 1 });
    await ime.send('Input.insertText', { text: '5' });
    // After the field's own check, which waits for the input method to finish.
    await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
    assert.equal(await box.inputValue(), '125');

    // Keys that insert nothing still work: arrows, Backspace, shortcuts.
    await place(box, '12.5');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Control+c');
    await page.keyboard.press('End');
    await page.keyboard.press('Control+v');
    assert.equal(await box.inputValue(), '125125');
    assert.deepEqual(context.errors, []);
    await context.close();
  });

  test(`${form.page}: a pasted or dropped text that leaves no amount is refused whole`, async () => {
    const { context, page, box } = await openForm(form);
    const pastes = [
      // [value, selection from, to, pasted, kept]
      ['', 0, 0, '1,000', ''],
      ['12', 1, 1, '1,000', '12'],
      ['', 0, 0, '25.50', '25.50'],
      ['1', 1, 1, '25.50', '125.50'],
      ['100', 1, 3, '25.50', '125.50'],
      ['9.99', 0, 4, '25.50', '25.50'],
      ['1', 0, 0, '25.50', '1'],
      ['', 0, 0, '12.345', ''],
    ];
    for (const [value, from, to, pasted, kept] of pastes) {
      await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
      await place(box, value, from, to);
      await page.keyboard.press('Control+v');
      assert.equal(await box.inputValue(), kept, `pasting ${pasted} over ${value}[${from},${to}]`);
    }

    // A text dragged from elsewhere on the page is tested where it lands
    // (past the end of the amount), wherever the field's caret was.
    await page.evaluate(() =>
      document.body.insertAdjacentHTML('afterbegin', '<input id="source" style="position:absolute;top:0;left:0">'),
    );
    const drops = [
      // [dragged, value, caret, kept]
      ['1,000', '', 0, ''],
      ['25.50', '', 0, '25.50'],
      ['5', '1.2', 0, '1.25'],
      ['5', '1.23', 0, '1.23'],
    ];
    for (const [dragged, value, caret, kept] of drops) {
      await place(box, value, caret);
      await page.locator('#source').fill(dragged);
      await page.locator('#source').selectText();
      await page.dragAndDrop('#source', 'input[name="alimoney"]');
      assert.equal(await box.inputValue(), kept, `dropping ${dragged} on ${value}`);
    }
    assert.deepEqual(context.errors, []);
    await context.close();
  });

  test(`${form.page}: the typed amount reaches the preview and the pay link`, async () => {
    const { context, page, box } = await openForm(form);
    for (const [field, value] of [['aliorder', 'A100'], ['aliname', '张三'], ['aliaddress', '澄岭路1号'],
      ['aliPhone', '0571'], ['aliZipCode', '310000']])
      await page.locator(`[name="${field}"]`).fill(value);
    await place(box, '');
    await page.keyboard.type('1,000元');
    // Enter in the amount field submits the order.
    await Promise.all([page.waitForURL(`**${form.preview}`), page.keyboard.press('Enter')]);
    const shown = form.preview === '/pay.asp'
      ? await page.locator('span.STYLE1').first().textContent()
      : await page.locator('input[name="alimoney"]').inputValue();
    assert.equal(shown, form.preview === '/pay.asp' ? '1000元' : '1000');
    const link = new URL(await page.locator('a[href*="price="]').getAttribute('href'));
    assert.equal(link.searchParams.get('price'), '1000');
    assert.deepEqual(context.errors, []);
    await context.close();
  });
}
