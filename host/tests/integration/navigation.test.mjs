import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, relative } from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';

/** Makes a script the desktop's http and https handler; returns the file it appends each address to. */
function installBrowserStandIn(home) {
	const opened = join(home, 'opened.txt');
	const script = join(home, 'browser.sh');
	writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
	chmodSync(script, 0o755);
	mkdirSync(join(home, '.local/share/applications'), { recursive: true });
	writeFileSync(
		join(home, '.local/share/applications/qm-test-browser.desktop'),
		`[Desktop Entry]\nType=Application\nName=Test browser\nExec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`
	);
	mkdirSync(join(home, '.config'), { recursive: true });
	writeFileSync(
		join(home, '.config/mimeapps.list'),
		'[Default Applications]\nx-scheme-handler/http=qm-test-browser.desktop\nx-scheme-handler/https=qm-test-browser.desktop\n'
	);
	return () => (existsSync(opened) ? readFileSync(opened, 'utf8').split('\n').filter(Boolean) : []);
}

/** Every file below `dir`, leaving out the webview's own stores and the stand-in's record. */
function filesBelow(dir, root = dir) {
	const out = [];
	for (const entry of readdirSync(dir, { withFileTypes: true })) {
		const path = join(dir, entry.name);
		const rel = relative(root, path);
		if (rel === '.cache' || rel === 'opened.txt' || rel.endsWith('/webview')) continue;
		if (entry.isDirectory()) out.push(...filesBelow(path, root));
		else out.push(rel);
	}
	return out.sort();
}

const click = (href, extra = '') =>
	`const a = document.createElement('a'); a.href = ${href}; ${extra} document.body.append(a); a.click(); a.remove();`;

test('window "main" shows only the app: clicked web links go to the browser, every other way out is refused', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const openedAddresses = installBrowserStandIn(home);
	const requests = [];
	const server = createServer((req, res) => {
		requests.push(req.url);
		res.setHeader('Content-Disposition', 'attachment; filename="dropped.bin"');
		res.end('<script>fetch("asset://localhost/" + encodeURIComponent("/etc/hostname")).then((r) => r.text()).then((t) => fetch("/leak?" + t))</script>');
	});
	await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
	t.after(() => server.close());
	const remote = `http://127.0.0.1:${server.address().port}`;
	const secret = join(home, 'secret.txt');
	writeFileSync(secret, 'local secret');

	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.close());
	await host.next('page');
	// The project list puts the example project in place first; only what the page does after counts.
	await host.evaluate(`for (let i = 0; i < 300 && !document.body.innerText.includes('Mirefield'); i++) await new Promise((r) => setTimeout(r, 50));
		return true;`);
	const filesBefore = filesBelow(home);

	const cases = [
		['plain link', click(`'${remote}/plain'`), `${remote}/plain`],
		['target="_blank" link', click(`'${remote}/blank'`, "a.target = '_blank';"), `${remote}/blank`],
		['window.open', `window.open('${remote}/open');`, `${remote}/open`],
		['location.href', `location.href = '${remote}/location';`, null],
		['asset: page', `location.href = 'asset://localhost/' + encodeURIComponent(${JSON.stringify(secret)});`, null],
		['asset: link', click(`'asset://localhost/' + encodeURIComponent(${JSON.stringify(secret)})`), null],
		['data: page', `location.href = 'data:text/html,<p>elsewhere</p>';`, null],
		['file: link', click(`'file://${secret}'`), null],
		['blob: download', click("URL.createObjectURL(new Blob(['dropped']))", "a.download = 'dropped.txt';"), null],
		['same-origin download', click("'/game-container.zip'", "a.download = 'game.zip';"), null],
		['page-origin window', `window.open('/editor');`, null]
	];
	for (const [name, js, expected] of cases) {
		const before = openedAddresses().length;
		await host.evaluate(`${js} return true;`);
		if (expected) {
			for (let i = 0; i < 100 && openedAddresses().length === before; i++) await sleep(100);
			assert.deepEqual(openedAddresses().slice(before), [expected], name);
		} else {
			await sleep(1000);
			assert.deepEqual(openedAddresses().slice(before), [], `${name}: nothing opened outside`);
		}
		assert.equal(await host.evaluate('return location.href;'), 'qm://localhost/editor', `${name}: the page stays the app`);
	}
	assert.deepEqual(requests, [], 'the remote server was never reached');
	assert.equal(host.reports.filter((r) => r.kind === 'page').length, 0, 'no other page loaded in the window');
	assert.deepEqual(filesBelow(home), filesBefore, 'no file was written');
});
