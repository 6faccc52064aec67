// The project list on the real host reads story summaries, not stories: what it shows of good,
// broken and newer stories, a summary kept by the host, and the commands' refusals.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PAGE_HELPERS, homeEnv, startTestHost, tempHome } from './host-process.mjs';

let home;
let host;
let projects;

const story = (name, fields = {}) => JSON.stringify({ storyName: name, metadata: { schemaVersion: 3, lastUpdated: 5, ...fields }, maps: [] }, null, 2);
const stories = {
	qm_0000000a_good: story('Good Moor'),
	qm_0000000b_cut: story('Cut Moor').slice(0, 40),
	qm_0000000c_list: '[{"storyName": "A List"}]',
	qm_0000000d_text: 'not json at all',
	qm_0000000e_newer: story('Newer Moor', { schemaVersion: 99 })
};

before(async () => {
	home = tempHome();
	projects = join(home.home, '.local/share/app.quillmere.qmmaker/projects');
	for (const [folder, text] of Object.entries(stories)) {
		mkdirSync(join(projects, folder), { recursive: true });
		writeFileSync(join(projects, folder, 'story.json'), text);
	}
	host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
});

after(async () => {
	await host.close();
	home.cleanup();
});

const cardNames = () =>
	host.evaluate(`${PAGE_HELPERS}
		await until(() => visibleText().includes('Mirefield'), 'the list');
		return [...document.querySelectorAll('button')].filter((b) => /Edit\\s*chevron_right\\s*$/.test(b.textContent)).map((b) => b.textContent.split(/\\s{2,}|Last edited|Example project|Edit/)[0].trim());`);

async function reloadList() {
	await host.evaluate(`setTimeout(() => location.assign('/editor'), 0); return true;`);
	await host.next('page');
}

test('the list shows readable stories by their summary and leaves broken ones out, untouched', async () => {
	const names = await cardNames();
	assert.deepEqual(names.filter((n) => n !== 'Mirefield').sort(), ['Good Moor', 'Newer Moor']);
	for (const [folder, text] of Object.entries(stories)) assert.equal(readFileSync(join(projects, folder, 'story.json'), 'utf8'), text, folder);
	// A newer story is refused at its card, its file as it was.
	const dialog = await host.evaluate(`${PAGE_HELPERS}
		[...document.querySelectorAll('button')].find((b) => b.textContent.includes('Newer Moor')).click();
		await until(() => visibleText().includes('Project Requires Update'), 'the newer project dialog');
		return location.pathname;`);
	assert.equal(dialog, '/editor');
	assert.equal(readFileSync(join(projects, 'qm_0000000e_newer', 'story.json'), 'utf8'), stories.qm_0000000e_newer);
});

test('a kept summary stands for an unchanged story; the editor shows the real name once opened', async () => {
	const storyPath = join(projects, 'qm_0000000a_good', 'story.json');
	const kept = join(home.home, '.cache/app.quillmere.qmmaker/story-summaries', `${createHash('sha256').update(storyPath).digest('hex')}.json`);
	const record = JSON.parse(readFileSync(kept, 'utf8'));
	assert.deepEqual(record.summary, { metadata: { lastUpdated: 5, schemaVersion: 3 }, storyName: 'Good Moor' });
	// Edited as text: its times in nanoseconds do not survive a round through JavaScript numbers.
	writeFileSync(kept, readFileSync(kept, 'utf8').replace('"storyName":"Good Moor"', '"storyName":"Stale Moor"'));
	// A later run of the host takes it without reading the story.
	await host.close();
	host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
	assert.ok((await cardNames()).includes('Stale Moor'));
	const staleInEditor = await host.evaluate(`${PAGE_HELPERS}
		[...document.querySelectorAll('button')].find((b) => b.textContent.includes('Stale Moor')).click();
		await until(() => location.pathname.startsWith('/editor/qm_0000000a_good') && button(document, 'menu'), 'the project');
		button(document, 'menu').click();
		await until(() => visibleText().includes('Good Moor'), 'the real name');
		return visibleText().includes('Stale Moor');`);
	assert.equal(staleInEditor, false);
	// A story changed outside the editor is read again.
	writeFileSync(join(projects, 'qm_0000000a_good', 'story.json'), story('Rewritten Moor'));
	await reloadList();
	assert.ok((await cardNames()).includes('Rewritten Moor'));
});

test('the summary commands refuse what is no story path or no summary', async () => {
	const good = join(projects, 'qm_0000000a_good', 'story.json');
	const cases = [
		['plugin:fs|story_summary', { path: 5 }],
		['plugin:fs|story_summary', { path: '/etc/passwd' }],
		['plugin:fs|story_summary', { path: join(projects, 'qm_0000000a_good') }],
		['plugin:fs|story_summary', { path: join(projects, 'missing', 'story.json') }],
		['plugin:fs|note_story_summary', { path: good, summary: [1] }],
		['plugin:fs|note_story_summary', { path: good }],
		['plugin:fs|note_story_summary', { path: '/etc/hostname', summary: {} }]
	];
	for (const [command, args] of cases) {
		const result = await host.call(command, args);
		assert.equal(result.ok, false, `${command} ${JSON.stringify(args)}`);
		assert.ok(typeof result.error === 'string' && result.error.length > 0);
	}
	assert.deepEqual((await host.call('plugin:fs|story_summary', { path: good })).value, { storyName: 'Rewritten Moor', metadata: { schemaVersion: 3, lastUpdated: 5 } });
	assert.equal((await host.call('plugin:fs|story_summary', { path: join(projects, 'qm_0000000b_cut', 'story.json') })).value, null);
});
