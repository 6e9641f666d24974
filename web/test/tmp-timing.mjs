import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path'; import puppeteer from 'puppeteer-core';
const site = path.resolve('dist');
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((q, r) => { const f = q.url.split('?')[0] === '/' ? 'index.html' : q.url.split('?')[0].slice(1); const p = path.join(site, f);
  if (fs.existsSync(p)) { r.writeHead(200, {'Content-Type': types[path.extname(f)] || 'application/octet-stream'}); r.end(fs.readFileSync(p)); } else { r.writeHead(404); r.end(); } });
await new Promise(res => server.listen(0, '127.0.0.1', res));
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader']});
for (let i = 0; i < 5; ++i) {
  const ctx = await browser.createBrowserContext(); const page = await ctx.newPage();
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, userAgent: 'x'});
  await page.evaluateOnNewDocument(() => {
    window.marks = {};
    const orig = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = (...a) => { marks.compileStart = performance.now(); return orig(...a).then(r => { marks.compiled = performance.now(); return r; }); };
    Object.defineProperty(window, 'Module', {configurable: true, set(v) { Object.defineProperty(window, 'Module', {value: v, writable: true}); v.preRun = [() => marks.preRun = performance.now()]; v.onRuntimeInitialized = () => marks.runtime = performance.now(); }, get() { return undefined; }});
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=1`);
  while (!(await page.evaluate(() => window.Module && Module.firstFrameMs))) await new Promise(r => setTimeout(r, 20));
  console.log(JSON.stringify(await page.evaluate(() => { const e = {}; for (const x of performance.getEntriesByType('resource')) e[x.name.split('/').pop()] = [Math.round(x.startTime), Math.round(x.responseEnd)]; return {...Object.fromEntries(Object.entries(marks).map(([k, v]) => [k, Math.round(v)])), first: Math.round(Module.firstFrameMs), dcl: Math.round(performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd), ...e}; })));
  await ctx.close();
}
await browser.close(); server.close();
