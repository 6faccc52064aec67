// The example project exported from its settings page in the real host, as a new user does it:
// every asset of the project reaches the archive and the console stays quiet.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { homeEnv, PAGE_HELPERS, startTestHost, tempHome } from './host-process.mjs';

const FOLDER = 'qm_mirefield0001_mirefield';

/** Keeps the page's warnings and errors from here on, for `heard` to hand over. */
const LISTEN = `
	if (!window.heard) {
		window.heard = [];
		for (const kind of ['warn', 'error']) {
			const write = console[kind];
			console[kind] = (...parts) => { window.heard.push(kind + ': ' + parts.map(String).join(' ')); write(...parts); };
		}
	}
`;

test('"Export for Web" of the example holds every asset of the project and logs nothing', async (t) => {
	const home = tempHome();
	const host = startTestHost({ env: homeEnv(home.home) });
	t.after(async () => {
		await host.close();
		home.cleanup();
	});
	await host.next('page');
	const inPage = (body) => host.evaluate(`${PAGE_HELPERS} ${LISTEN} ${body}`, 90000);

	await inPage(`
		const example = await until(() => [...document.querySelectorAll('button')].find((b) => /Mirefield/.test(b.textContent)), 'the example project');
		localStorage.setItem('qm-starter-packs-shown-mirefield0001', '1');
		example.click();
		(await until(() => [...document.querySelectorAll('a[role=tab]')].find((a) => a.textContent.includes('Project')), 'the project tabs')).click();
		await until(() => [...document.querySelectorAll('button')].find((b) => b.textContent.includes('Export for Web')), 'the export button');
	`);
	const exporting = inPage(`
		[...document.querySelectorAll('button')].find((b) => b.textContent.includes('Export for Web')).click();
		await until(() => /Export complete!|Export failed|Could not/.test(visibleText()), 'the end of the export');
		return visibleText().includes('Export complete!');
	`);
	// The save dialog is open while the page waits for it.
	await new Promise((resolve) => setTimeout(resolve, 2000));
	const archive = join(home.home, 'mirefield.zip');
	host.answerDialog(archive);
	assert.equal(await exporting, true);

	const listed = execFileSync('unzip', ['-Z1', archive], { encoding: 'utf8' }).split('\n');
	const exported = listed.filter((name) => name.startsWith('game-assets/') && !name.endsWith('/')).map((name) => name.slice('game-assets/'.length));
	const assets = readdirSync(join(home.home, '.local/share/app.quillmere.qmmaker/projects', FOLDER, 'assets'));
	assert.ok(assets.length > 8, `the example has ${assets.length} assets`);
	assert.deepEqual(exported.sort(), assets.sort());
	assert.deepEqual(await inPage('return window.heard;'), []);
});
