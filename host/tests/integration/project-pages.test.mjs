// Project pages inside the real host: plugins under the real page policy, the plugin URL's checks,
// renaming a project's folder and the truthful update check.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { appVersion, homeEnv, startTestHost, tempHome } from './host-process.mjs';

const HELPERS = `
	const visibleText = () => document.body.innerText;
	const until = async (check, what) => {
		for (let i = 0; i < 300; i++) { const found = await check(); if (found) return found; await new Promise((r) => setTimeout(r, 50)); }
		throw new Error('timed out waiting for ' + what + '; page: ' + location.pathname + ' ' + visibleText().slice(0, 400));
	};
`;

const PROJECT_ID = 'c0ffee00';
const FOLDER = `qm_${PROJECT_ID}_my-game`;
const PLUGIN = `export default { name: 'Dice', version: '1', actions: [{ name: 'Roll', execute(p, c) { c.endAction(); } }] };\n`;
const sha256 = (text) => createHash('sha256').update(text).digest('hex');

function seedProject(home) {
	const projects = join(home, '.local/share/app.quillmere.qmmaker/projects');
	const plugins = join(projects, FOLDER, 'plugins');
	mkdirSync(plugins, { recursive: true });
	const story = {
		storyName: 'My Game',
		maps: [{ id: 'map-one', name: 'One' }],
		player: { startingMap: 'map-one' },
		metadata: { storyId: 's1', schemaVersion: 3, qmMakerVersion: appVersion, lastUpdated: Date.now() }
	};
	writeFileSync(join(projects, FOLDER, 'story.json'), JSON.stringify(story));
	writeFileSync(join(plugins, 'dice.qm-maker.js'), PLUGIN);
	writeFileSync(join(projects, 'secret.qm-maker.js'), PLUGIN);
	symlinkSync(join(projects, 'secret.qm-maker.js'), join(plugins, 'link.qm-maker.js'));
	return projects;
}

test('an accepted plugin runs under the real policy; plugin URLs are checked; a rename moves the folder', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const projects = seedProject(home);
	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.kill());
	assert.equal((await host.next('page')).mounted, 'editor-home');

	const accepted = JSON.stringify([{ projectId: PROJECT_ID, fileName: 'dice.qm-maker.js', sha256: sha256(PLUGIN) }]);
	await host.evaluate(`localStorage.setItem('qm-accepted-plugins', ${JSON.stringify(accepted)}); localStorage.setItem('qm-starter-packs-shown-${PROJECT_ID}', '1'); location.assign('/editor/${FOLDER}/plugins'); return true;`);
	await host.next('page');
	const loaded = await host.evaluate(`${HELPERS}
		window.qmViolations = [];
		document.addEventListener('securitypolicyviolation', (e) => qmViolations.push(e.effectiveDirective + ' ' + e.blockedURI));
		await until(() => visibleText().includes('Dice') && visibleText().includes('Actions (1)'), 'the plugin');
		const good = '${sha256(PLUGIN)}';
		const status = async (path) => (await fetch(path)).status;
		return {
			violations: qmViolations,
			wrongHash: await status('/__qm_plugin__/${FOLDER}/dice.qm-maker.js?sha256=' + '0'.repeat(64)),
			dotDot: await status('/__qm_plugin__/${FOLDER}/..%2F..%2Fsecret.qm-maker.js?sha256=' + good),
			noSuffix: await status('/__qm_plugin__/${FOLDER}/story.json?sha256=' + good),
			linkOut: await status('/__qm_plugin__/${FOLDER}/link.qm-maker.js?sha256=' + good),
			good: await status('/__qm_plugin__/${FOLDER}/dice.qm-maker.js?sha256=' + good)
		};`);
	assert.deepEqual(loaded, { violations: [], wrongHash: 409, dotDot: 403, noSuffix: 403, linkOut: 403, good: 200 });

	await host.evaluate(`location.assign('/editor/${FOLDER}/settings'); return true;`);
	await host.next('page');
	const renamed = await host.evaluate(`${HELPERS}
		const name = await until(() => document.querySelector('input[aria-label="Project name"]'), 'the name field');
		name.value = 'Other Game';
		name.dispatchEvent(new Event('input', { bubbles: true }));
		name.dispatchEvent(new Event('change', { bubbles: true }));
		return true;`);
	assert.equal(renamed, true);
	await host.next('page');
	const settled = await host.evaluate(`${HELPERS}
		await until(() => location.pathname.includes('other-game') && visibleText().includes('Project settings'), 'the renamed project');
		await new Promise((r) => setTimeout(r, 3000));
		return decodeURIComponent(location.pathname);`);
	assert.equal(settled, `/editor/qm_${PROJECT_ID}_other-game/settings`);
	const folders = readdirSync(projects).filter((name) => name.startsWith(`qm_${PROJECT_ID}`));
	assert.deepEqual(folders, [`qm_${PROJECT_ID}_other-game`]);
	assert.equal(JSON.parse(readFileSync(join(projects, folders[0], 'story.json'), 'utf8')).storyName, 'Other Game');
	assert.equal(existsSync(join(projects, FOLDER)), false);

	host.send('close');
	assert.equal((await host.exited).code, 0);
});

test('"Check for updates" without a reachable update server says it could not check', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const projects = join(home, '.local/share/app.quillmere.qmmaker/projects');
	mkdirSync(join(projects, 'qm_a0a0a0a0_future'), { recursive: true });
	const newer = { storyName: 'Future', maps: [], player: {}, metadata: { storyId: 'f1', schemaVersion: 4 } };
	writeFileSync(join(projects, 'qm_a0a0a0a0_future', 'story.json'), JSON.stringify(newer));
	const host = startTestHost({ env: { ...homeEnv(home), http_proxy: 'http://127.0.0.1:9', https_proxy: 'http://127.0.0.1:9' } });
	t.after(() => host.kill());
	assert.equal((await host.next('page')).mounted, 'editor-home');

	const toast = await host.evaluate(`${HELPERS}
		const find = (text) => [...document.querySelectorAll('button')].find((b) => b.textContent.includes(text));
		(await until(() => find('Future'), 'the newer project')).click();
		(await until(() => find('Check for updates'), 'the update dialog')).click();
		return until(() => [...document.querySelectorAll('[role=alert]')].map((a) => a.textContent).find((text) => /update/i.test(text)), 'a toast');`);
	assert.match(toast, /Could not check for updates\./);
	assert.doesNotMatch(toast, /up to date/);
	host.send('close');
	assert.equal((await host.exited).code, 0);
});

test('the project list leads to the pack maker and back; a projects folder that cannot be opened is named, readably', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	// System data without any applications: no handler opens a folder, whatever this machine has installed.
	const noApps = join(home, 'no-apps');
	mkdirSync(noApps);
	for (const kept of ['mime', 'glib-2.0', 'icons', 'fonts']) if (existsSync(`/usr/share/${kept}`)) symlinkSync(`/usr/share/${kept}`, join(noApps, kept));
	const host = startTestHost({ env: { ...homeEnv(home), XDG_DATA_DIRS: noApps } });
	t.after(() => host.kill());
	assert.equal((await host.next('page')).mounted, 'editor-home');

	const maker = await host.evaluate(`${HELPERS}
		const link = (text) => [...document.querySelectorAll('a')].find((a) => a.textContent.includes(text));
		(await until(() => link('Asset pack maker'), 'the maker link')).click();
		await until(() => location.pathname === '/asset-pack-maker/asset-pack-settings' && visibleText().includes('Save pack'), 'the maker');
		(await until(() => link('Back to projects'), 'the way back')).click();
		await until(() => location.pathname === '/editor' && visibleText().includes('All projects'), 'the project list');
		return true;`);
	assert.equal(maker, true);

	const shown = await host.evaluate(`${HELPERS}
		const find = (text) => [...document.querySelectorAll('button')].find((b) => b.textContent.includes(text));
		(await until(() => find('Open projects folder'), 'the folder button')).click();
		const alert = await until(() => document.querySelector('main [role=alert]'), 'the banner');
		const text = alert.querySelector('span:not(.material-symbols-outlined)') ?? alert;
		// Any CSS colour, as sRGB, through a canvas; then the contrast ratio of text on the banner.
		const rgb = (color) => {
			const context = document.createElement('canvas').getContext('2d');
			context.fillStyle = color;
			context.fillRect(0, 0, 1, 1);
			return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
		};
		const luminance = (c) => {
			const [r, g, b] = c.map((v) => { const s = v / 255; return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
			return 0.2126 * r + 0.7152 * g + 0.0722 * b;
		};
		const ground = luminance(rgb(getComputedStyle(alert).backgroundColor));
		const contrast = (element) => {
			const ink = luminance(rgb(getComputedStyle(element).color));
			return (Math.max(ink, ground) + 0.05) / (Math.min(ink, ground) + 0.05);
		};
		return { message: alert.textContent, contrast: Math.min(contrast(text), contrast(find('Dismiss'))) };`);
	const projects = join(home, '.local/share/app.quillmere.qmmaker/projects');
	assert.ok(shown.message.includes(`Could not open the projects folder "${projects}".`), shown.message);
	assert.ok(shown.contrast >= 4.5, `banner text contrast ${shown.contrast.toFixed(2)}`);
	host.send('close');
	assert.equal((await host.exited).code, 0);
});
