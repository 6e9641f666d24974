import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
const site = path.resolve(process.argv[2]);
const out = process.argv[3];
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((q, r) => {
  const f = q.url.split('?')[0] === '/' ? 'index.html' : q.url.split('?')[0].slice(1);
  const p = path.join(site, f);
  if (fs.existsSync(p)) { r.writeHead(200, {'Content-Type': types[path.extname(f)] || 'application/octet-stream'}); r.end(fs.readFileSync(p)); }
  else { r.writeHead(404); r.end(); }
});
await new Promise(res => server.listen(0, '127.0.0.1', res));
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
const page = await browser.newPage();
await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true}, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
await page.goto(`http://127.0.0.1:${server.address().port}/?seed=20240611`);
const sleep = ms => new Promise(r => setTimeout(r, ms));
await sleep(6000);
await page.screenshot({path: path.join(out, 'menu.png')});
const outline = () => page.evaluate(() => document.querySelectorAll('#controls button').forEach(b => { b.style.opacity = '1'; b.style.outline = '2px solid magenta'; b.style.outlineOffset = '-2px'; }));
await outline();
await page.screenshot({path: path.join(out, 'menu-outlined.png')});
const click = l => page.evaluate(l => { const b = [...document.querySelectorAll('#controls button')].find(b => b.getAttribute('aria-label') === l || b.getAttribute('aria-label').startsWith(l + ', ')); if (b) b.click(); return !!b; }, l);
await click('PLAY'); await sleep(3000);
await page.screenshot({path: path.join(out, 'help.png')});
console.log(await page.evaluate(() => document.getElementById('announcer').textContent));
await click('OK'); await sleep(1500);
for (const l of 'CRANE') { await click(l); await sleep(150); }
await click('Enter');
await sleep(1500);
await page.screenshot({path: path.join(out, 'guess.png')});
await outline();
await page.screenshot({path: path.join(out, 'guess-outlined.png')});
console.log(await page.evaluate(() => document.getElementById('announcer').textContent));
console.log(await page.evaluate(() => [...document.querySelectorAll('#controls button')].map(b => b.getAttribute('aria-label')).join(' | ')));
// keyboard focus ring
await page.reload(); await sleep(6000);
await page.keyboard.press('Tab');
await sleep(300);
console.log('focused', await page.evaluate(() => document.activeElement && (document.activeElement.tagName + ' ' + document.activeElement.getAttribute('aria-label'))));
await page.screenshot({path: path.join(out, 'menu-tab.png')});
await browser.close();
server.close();
