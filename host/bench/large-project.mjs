// A 60 MB project through the shipped host, each figure alternated with its yardstick in the same run:
// - list: from starting the host to its project list shown with the large project present, next to
//   the same with only the example (the first listing of the large story, which reads it whole, is
//   printed apart: later ones take the summary the host kept of it);
// - open: a click on the project's card to its first map scene running (the story is schema 0, so
//   each round backs it up and migrates it, and autosave writes it back soon after; the round waits
//   for that write), next to Node reading and parsing the file;
// - edit: one map edit made as the map tools make it (a new record of the map in the story store)
//   in a page running the store and autosave modules: the longest the page thread was held until
//   the edit is on disk, and how long that took, next to the whole story stringified on the page
//   (what every autosave did before).
import { mkdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { generatedStory, median } from '../../web/tests/bench/large-story.mjs';
import { bundleForPage } from '../tests/integration/bundle.mjs';
import { PAGE_HELPERS, homeEnv, startShippedHost, tempHome } from '../tests/integration/host-process.mjs';

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const folder = 'qm_0a1b2c3d_bench';
const projects = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects');
const project = join(projects, folder);
const parked = join(home, folder);
const file = join(project, 'story.json');
mkdirSync(project, { recursive: true });
const text = JSON.stringify(generatedStory(), null, 2);
const mb = (text.length / 1024 / 1024).toFixed(1);
const reset = () => {
	writeFileSync(file, text);
	rmSync(join(project, 'story.backup-schema-v0.json'), { force: true });
};
reset();

const cardsShown = (cards) => `${PAGE_HELPERS}
	const cards = () => [...document.querySelectorAll('button')].filter((b) => /Edit\\s*chevron_right\\s*$/.test(b.textContent));
	await until(() => cards().length === ${cards}, '${cards} project cards');
	return true;`;

/** From starting the host to its project list showing `cards` project cards. */
async function startToList(cards) {
	const started = performance.now();
	const host = startShippedHost({ env });
	await host.next('page', 120000);
	await host.evaluate(cardsShown(cards), 120000);
	const took = performance.now() - started;
	await host.close();
	return took;
}

// The first run seeds the example project; the second reads the large story for the first time.
await startToList(2);
const cold = await startToList(2);
const withLarge = [];
const exampleOnly = [];
for (let i = 0; i < 5; i++) {
	renameSync(project, parked);
	exampleOnly.push(await startToList(1));
	renameSync(parked, project);
	withLarge.push(await startToList(2));
}
console.log(
	`start to the project list, story of 200 maps × 100×100 cells (${mb} MB) present: ${median(withLarge).toFixed(0)} ms (its first listing ${cold.toFixed(0)} ms); only the example: ${median(exampleOnly).toFixed(0)} ms; ratio ${(median(withLarge) / median(exampleOnly)).toFixed(2)} (goal ≤ 1.5)`
);

const host = startShippedHost({ env });
await host.next('page', 120000);

/** Loads the project list afresh in the running host. */
async function showList(cards) {
	await host.evaluate(`setTimeout(() => location.assign('/editor'), 0); return true;`);
	await host.next('page', 120000);
	await host.evaluate(cardsShown(cards), 120000);
}

/** From the click on the card to a map scene of the project created and running. */
async function openTime() {
	await showList(2);
	return host.evaluate(
		`${PAGE_HELPERS}
		const card = [...document.querySelectorAll('button')].find((b) => b.textContent.includes('Bench'));
		const t = performance.now();
		card.click();
		await until(() => window.game?.scene.getScenes(true).some((s) => s.sceneCreated && s.map), 'the first map scene');
		return performance.now() - t;`,
		300000
	);
}

/** Whether the migrated story replaces the file stored at `stored` (its mtime) within a minute. */
async function writtenBack(stored) {
	for (let i = 0; i < 600 && statSync(file).mtimeMs === stored; i++) await new Promise((r) => setTimeout(r, 100));
	return JSON.parse(readFileSync(file, 'utf8')).metadata.schemaVersion === 3;
}

const opens = [];
const parses = [];
for (let i = 0; i < 3; i++) {
	reset();
	const stored = statSync(file).mtimeMs;
	opens.push(await openTime());
	if (!(await writtenBack(stored))) throw new Error('the migrated story was not written back');
	reset();
	const t = performance.now();
	JSON.parse(readFileSync(file, 'utf8'));
	parses.push(performance.now() - t);
}
console.log(
	`open to the first map (${mb} MB, schema 0): ${median(opens).toFixed(0)} ms; Node read+parse ${median(parses).toFixed(0)} ms; ratio ${(median(opens) / median(parses)).toFixed(2)} (goal ≤ 2)`
);

// The edit: store and autosave modules of their own in a fresh list page, over the same project.
await showList(2);
reset();
const code = await bundleForPage({ open: 'story/open.ts', store: 'story/store.ts', autosave: 'story/autosave.ts' }, 'qmBench');
await host.evaluate(`(0, eval)(${JSON.stringify(code)}); return true;`);
await host.evaluate(
	`const { open, store, autosave } = window.qmBench;
	const opened = await open.openStory(${JSON.stringify(folder)});
	store.storyStore.set(opened.story);
	window.qmAutosave = autosave.startAutoSave(${JSON.stringify(folder)}, undefined, { unsaved: opened.migrated });
	// The migrated story is written back before the edits, as it is soon after opening in the editor.
	await window.qmAutosave.flush();
	return true;`,
	300000
);

/** Runs `body` (which starts page work and returns a promise) while timing the longest gap between page tasks. */
const heldWhile = (body) => `
	let longest = 0;
	let last = performance.now();
	let running = true;
	const channel = new MessageChannel();
	channel.port1.onmessage = () => {
		const now = performance.now();
		longest = Math.max(longest, now - last);
		last = now;
		if (running) channel.port2.postMessage(0);
	};
	channel.port2.postMessage(0);
	await new Promise((r) => setTimeout(r, 50));
	last = performance.now();
	longest = 0;
	const t = performance.now();
	await (${body})();
	const took = performance.now() - t;
	// One more beat, so that a hold at the very end is counted too.
	await new Promise((r) => setTimeout(r, 30));
	running = false;
	return { longest, took };
`;

const edited = (round) => `tileset__ts__edit${round}`;
const edits = [];
const stringifies = [];
for (let round = 0; round < 5; round++) {
	const before = statSync(file).mtimeMs;
	const started = performance.now();
	const page = await host.evaluate(
		heldWhile(`async () => {
			const { store } = window.qmBench;
			let current;
			store.storyStore.subscribe((s) => (current = s))();
			const m = current.maps[${round * 17}];
			const layer = m.terrainLayers[0];
			const grid = { ...layer.terrainGrid, 5: { ...layer.terrainGrid[5], 5: ${JSON.stringify(edited(round))} } };
			store.storyMaps.updateMap({ ...m, terrainLayers: [{ ...layer, terrainGrid: grid }] });
			await window.qmAutosave.flush();
		}`),
		300000
	);
	const onDisk = performance.now() - started;
	if (statSync(file).mtimeMs === before || !readFileSync(file, 'utf8').includes(edited(round))) throw new Error('the edit is not on disk');
	edits.push({ ...page, onDisk });
	stringifies.push(await host.evaluate(heldWhile(`async () => { let s; window.qmBench.store.storyStore.subscribe((v) => (s = v))(); JSON.stringify(s, null, 2); }`)));
	// The next edit comes after the cooldown, as a lone edit does.
	await new Promise((r) => setTimeout(r, 1100));
}
await host.evaluate(`await window.qmAutosave.destroy(); return true;`);
const longest = Math.max(...edits.map((e) => e.longest));
const disk = Math.max(...edits.map((e) => e.onDisk));
const whole = median(stringifies.map((s) => s.longest));
console.log(
	`one edit of the ${mb} MB story: longest page task ${longest.toFixed(0)} ms (goal ≤ 100, ratio ${(longest / 100).toFixed(2)}); on disk after ${disk.toFixed(0)} ms (goal ≤ 5000, ratio ${(disk / 5000).toFixed(2)}); the whole story stringified on the page holds it ${whole.toFixed(0)} ms, ratio ${(longest / whole).toFixed(2)}`
);

await host.close();
cleanup();
