// The shipped page in the real host's window under WebKitWebDriver: real keys in the dialogue script
// editor, and project audio played from real clicks under the page's own policy. Every check of an
// edit reads what autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { appVersion, homeEnv, tempHome } from './host-process.mjs';
import { KEYS, startDrivenHost } from './webdriver.mjs';
import { silentWav } from './wav.mjs';

const PROJECT_ID = 'c0ffee00';
const FOLDER = `qm_${PROJECT_ID}_driven`;
const AUDIO_KEY = 'audio-k1-theme.wav';

/** Page-side helpers: wait for a condition, find a control by its label or text. */
const HELPERS = `
	const until = async (check, what) => {
		for (let i = 0; i < 600; i++) { const found = await check(); if (found) return found; await new Promise((r) => setTimeout(r, 50)); }
		throw new Error('timed out waiting for ' + what + '; page: ' + location.pathname + ' ' + document.body.innerText.slice(0, 400));
	};
	const control = (name) => [...document.querySelectorAll('button')].find((el) => el.getAttribute('aria-label') === name || el.textContent.trim() === name);
`;

let home;
let project;
let host;

function seedProject() {
	project = join(home.home, '.local/share/app.quillmere.qmmaker/projects', FOLDER);
	mkdirSync(join(project, 'assets'), { recursive: true });
	writeFileSync(join(project, 'assets', AUDIO_KEY), silentWav(4));
	writeFileSync(join(home.home, 'upload.wav'), silentWav(4));
	const story = {
		storyName: 'Driven',
		maps: [{ id: 'map-one', name: 'One', initialActions: [{ id: 'dlg', type: 'dialogueAction', name: 'Dialogue', dialogueSource: '' }] }],
		audio: [{ id: 'aud1', name: 'Theme', key: AUDIO_KEY }],
		player: { startingMap: 'map-one' },
		metadata: { storyId: 's1', schemaVersion: 3, qmMakerVersion: appVersion, lastUpdated: Date.now() }
	};
	writeFileSync(join(project, 'story.json'), JSON.stringify(story));
}

before(async () => {
	home = tempHome();
	seedProject();
	host = await startDrivenHost({ env: homeEnv(home.home) });
	// The window's own first page leads to the project list; nothing may be left loading behind a test.
	await host.settle('/editor');
	// The first visit of a project would offer the starter packs over the page.
	await host.evaluate(`localStorage.setItem('qm-starter-packs-shown-${PROJECT_ID}', '1'); return true;`);
});

after(async () => {
	await host?.close();
	home?.cleanup();
});

const savedStory = () => JSON.parse(readFileSync(join(project, 'story.json'), 'utf8'));

/** Waits until autosave has written what `read` expects; returns the last value read. */
async function saved(read, expected) {
	let value;
	for (let i = 0; i < 100; i++) {
		try {
			value = read(savedStory());
		} catch {
			// caught between a write and its rename
		}
		if (value === expected) return value;
		await new Promise((resolve) => setTimeout(resolve, 100));
	}
	return value;
}

const script = (story) => story.maps[0].initialActions.find((a) => a.id === 'dlg').dialogueSource;

test('typing, Enter, paste and undo keep the script as plain text in the host', async () => {
	await host.open(`/editor/${FOLDER}/maps/map-one/dlg`);
	await host.evaluate(`${HELPERS} await until(() => document.querySelector('[data-testid="dialogue-script"]'), 'the script editor'); return true;`);
	await host.click(await host.find('[data-testid="dialogue-script"]'));
	await host.press(...'hello world');
	assert.equal(await saved(script, 'hello world'), 'hello world');
	await host.press([KEYS.Control, 'z']);
	assert.equal(await saved(script, 'hello '), 'hello ');
	await host.press([KEYS.Control, 'y'], KEYS.Enter, ...'Bob: hi');
	assert.equal(await saved(script, 'hello world\nBob: hi'), 'hello world\nBob: hi');

	// Rich text on the host's clipboard, pasted by a real Ctrl+V.
	const copied = await host.evaluate(`
		const source = document.createElement('div');
		source.innerHTML = '<b>bold</b>';
		document.body.append(source);
		const range = document.createRange();
		range.selectNodeContents(source);
		const selection = getSelection();
		selection.removeAllRanges();
		selection.addRange(range);
		const copied = document.execCommand('copy');
		source.remove();
		const region = document.querySelector('[data-testid="dialogue-script"]');
		region.focus();
		selection.selectAllChildren(region);
		selection.collapseToEnd();
		return copied;`);
	assert.equal(copied, true);
	await host.press([KEYS.Control, 'v']);
	assert.equal(await saved(script, 'hello world\nBob: hibold'), 'hello world\nBob: hibold');
	const shown = await host.evaluate(`const region = document.querySelector('[data-testid="dialogue-script"]');
		return { bold: region.querySelector('b') !== null, speaker: region.querySelector('.font-bold')?.textContent ?? null };`);
	assert.deepEqual(shown, { bold: false, speaker: 'Bob:' });
	await host.press(KEYS.Enter, 'x');
	assert.equal(await saved(script, 'hello world\nBob: hibold\nx'), 'hello world\nBob: hibold\nx');
});

/** Watches one audio element: whether its time moves while it plays, and what went wrong. */
const WATCH = `
	const watch = (audio) => new Promise((resolve) => {
		const failed = () => resolve({ error: audio.error?.code ?? 'none', src: audio.currentSrc });
		audio.addEventListener('error', failed, { once: true });
		const started = performance.now();
		const tick = () => {
			if (audio.currentTime > 0.2) return resolve({ playing: !audio.paused, src: audio.currentSrc.slice(0, 5), readyState: audio.readyState });
			if (performance.now() - started > 15000) return resolve({ stuck: audio.currentTime, paused: audio.paused, readyState: audio.readyState });
			setTimeout(tick, 50);
		};
		tick();
	});
`;

test('project audio plays from real clicks on the library card and in the audio wizard', async () => {
	await host.open(`/editor/${FOLDER}/project-assets/audio`);
	await host.evaluate(`${HELPERS}
		window.qmViolations = [];
		document.addEventListener('securitypolicyviolation', (e) => qmViolations.push(e.effectiveDirective + ' ' + e.blockedURI));
		await until(() => document.body.innerText.includes('Theme'), 'the audio card'); return true;`);
	// The button shows while the pointer is over it.
	await host.pointAt(await host.find('span:has(> [aria-label="Play audio preview"])'));
	await host.click(await host.find('[aria-label="Play audio preview"]'));
	const card = await host.evaluate(`${HELPERS} ${WATCH}
		const pause = await until(() => control('Pause audio preview'), 'the pause label');
		return watch(pause.closest('span').querySelector('audio'));`);
	assert.deepEqual({ ...card, readyState: card.readyState >= 1 }, { playing: true, src: 'blob:', readyState: true });
	await host.click(await host.find('[aria-label="Pause audio preview"]'));
	assert.equal(await host.evaluate(`${HELPERS} return Boolean(await until(() => control('Play audio preview'), 'the play label'));`), true);

	await host.click(await host.button('+ Create'));
	await host.evaluate(`${HELPERS} await until(() => document.body.innerText.includes('Drop or paste audio file'), 'the wizard'); return true;`);
	await host.upload(await host.find('dialog[open] input[type="file"]'), join(home.home, 'upload.wav'));
	const box = await host.evaluate(`${HELPERS}
		const audio = await until(() => { const a = document.querySelector('dialog[open] audio[controls]'); return a?.readyState >= 1 && a; }, 'the loaded player');
		const r = audio.getBoundingClientRect();
		return { width: r.width, height: r.height };`);
	// The play button is the second of the control bar, after "back 15 seconds".
	await host.pointAt(await host.find('dialog[open] audio[controls]'), { x: -box.width / 2 + 56, click: true });
	const wizard = await host.evaluate(`${HELPERS} ${WATCH} return watch(document.querySelector('dialog[open] audio[controls]'));`);
	assert.deepEqual({ ...wizard, readyState: wizard.readyState >= 1 }, { playing: true, src: 'blob:', readyState: true });
	assert.deepEqual(await host.evaluate('return window.qmViolations;'), []);
});
