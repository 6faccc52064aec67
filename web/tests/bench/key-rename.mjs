// An NPC rename in headless Chromium over a story of 200 maps of 100 × 100 cells holding 1,000
// dialogue actions (in on-start lists, story events and conditionals): the rename (tags rewritten
// into copies, the NPC renamed, the store set once) next to a plain pass that replaces the same
// tags in place in those 1,000 texts and sets a store once, alternated round by round (goal ≤ 2 ×).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';
import { generatedStory, median } from './large-story.mjs';

const ROUNDS = 11;

const site = mkdtempSync(join(tmpdir(), 'qm-key-rename-bench-'));
writeFileSync(join(site, 'rename.js'), await bundleEngineEntry(`${web}tests/bench/key-rename-entry.ts`));
writeFileSync(join(site, 'index.html'), '<!doctype html><meta charset="utf-8"><title>key rename</title><script src="/rename.js"></script>');
const server = await serveFolder(site);
const browser = await launchChromium();

try {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/index.html`);
	await page.evaluate((base) => {
		const REPEATS = 10;
		const text = (m, i) => `@portrait old_man happy\nLine ${m}.${i} of the tale.\n@dialogue_sound old_man beep\n@portrait old_man_2 sad\nThe end.`;
		const dialogue = (m, i) => ({ id: `d${m}-${i}`, type: 'dialogueAction', name: 'Dialogue', dialogueSource: text(m, i) });
		const build = () => {
			const story = structuredClone(base);
			story.maps.forEach((map, m) => {
				map.initialActions.push(dialogue(m, 0), dialogue(m, 1));
				const inner = { isConditional: true, id: `c${m}`, variableId: 'v', comparison: '=', eqaulsTo: { type: 'constant', value: 1 }, actions: [dialogue(m, 4)] };
				map.storyEvents.push({ id: `e${m}`, name: 'Talk', actions: [dialogue(m, 2), dialogue(m, 3), inner] });
			});
			story.characters = [{ id: 'npc', name: 'Old Man', key: 'old_man', description: '', animations: [], animationSet: {} }];
			story.gameUI = { dialogLayouts: [] };
			return story;
		};
		const names = [
			['Village Elder', 'old_man', 'village_elder'],
			['Old Man', 'village_elder', 'old_man']
		];
		const ours = Engine.writable(build());
		const bareStory = build();
		const bare = Engine.writable(bareStory);
		let oursRound = 0;
		let bareRound = 0;
		const dialogues = (list, out) => {
			for (const entry of list) {
				if (entry.isConditional) dialogues(entry.actions, out);
				else if (entry.type === 'dialogueAction') out.push(entry);
			}
			return out;
		};
		// Ten renames a round, back and forth, so each is real work and the clock sees milliseconds.
		window.qmOurs = () => {
			const start = performance.now();
			let key;
			for (let i = 0; i < REPEATS; i++) {
				const [name, , to] = names[oursRound++ % 2];
				Engine.applyRename(ours, (story) => Engine.renameNpc(story, 'npc', name));
				key = to;
			}
			const ms = performance.now() - start;
			let story;
			ours.subscribe((s) => (story = s))();
			if (story.characters[0].key !== key || !story.maps[199].storyEvents[0].actions[2].actions[0].dialogueSource.includes(`@portrait ${key} happy`)) throw new Error('rename did not land');
			return ms;
		};
		window.qmBare = () => {
			const start = performance.now();
			for (let i = 0; i < REPEATS; i++) bareRename(names[bareRound++ % 2]);
			return performance.now() - start;
		};
		const bareRename = ([name, from, to]) => {
			const portrait = new RegExp(`(@portrait\\s+)${from}(?=\\s)`, 'g');
			const sound = new RegExp(`(@dialogue_sound\\s+)${from}(?=\\s)`, 'g');
			for (const map of bareStory.maps) {
				const all = dialogues(map.initialActions, []);
				for (const event of map.storyEvents) dialogues(event.actions, all);
				for (const action of all) action.dialogueSource = action.dialogueSource.replace(portrait, `$1${to}`).replace(sound, `$1${to}`);
			}
			bareStory.characters[0] = { ...bareStory.characters[0], name, key: to };
			bare.set(bareStory);
		};
	}, generatedStory());
	const ours = [];
	const bare = [];
	for (let round = 0; round < ROUNDS; round++) {
		ours.push(await page.evaluate(() => qmOurs()));
		bare.push(await page.evaluate(() => qmBare()));
	}
	const ratio = median(ours) / median(bare);
	console.log(
		`NPC rename over 200 maps × 100×100 cells with 1,000 dialogue actions: ${median(ours).toFixed(1)} ms vs ${median(bare).toFixed(1)} ms per 10 renames for a plain in-place tag replace and one store set, ratio ${ratio.toFixed(2)} (goal ≤ 2)`
	);
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
