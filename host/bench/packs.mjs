// Through the real host: a generated 50 MB pack (200 images of 50 KB, 40 sounds of 1 MB) handed to
// the running editor by a later launch, shown in the open project's import dialog and added whole
// until none is left to add, next to `unzip -q` of the same pack into a fresh folder. The same
// content is measured twice, its entries stored and deflated. Rounds alternate between the four.
import { execFileSync, spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { median } from '../../web/tests/bench/large-story.mjs';
import { buildDir, homeEnv, startShippedHost, tempHome } from '../tests/integration/host-process.mjs';

const require = createRequire(new URL('../../web/package.json', import.meta.url));
const JSZip = require('jszip');

const IMAGES = 200;
const SOUNDS = 40;

// One content for both forms of the pack.
const images = Array.from({ length: IMAGES }, () => randomBytes(50 * 1024));
const sounds = Array.from({ length: SOUNDS }, () => randomBytes(1024 * 1024));

async function generatedPack(path, compression) {
	const zip = new JSZip();
	const lists = { images: [], animations: [], audio: [], tilesets: [], autotiles: [], mapObjects: [], npcs: [] };
	for (let i = 0; i < IMAGES; i++) {
		const url = `images/img${i}-tile${i}.png`;
		zip.file(url, images[i]);
		lists.images.push({ id: `img${i}`, name: `Tile ${i}`, url });
	}
	for (let i = 0; i < SOUNDS; i++) {
		const key = `audio/snd${i}-sound${i}.ogg`;
		zip.file(key, sounds[i]);
		lists.audio.push({ id: `snd${i}`, name: `Sound ${i}`, key });
	}
	zip.file('pack.json', JSON.stringify({ formatVersion: 2, name: 'Bench pack', assets: lists }, null, 2));
	const bytes = await zip.generateAsync({ type: 'nodebuffer', compression });
	writeFileSync(path, bytes);
	return bytes.length;
}

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const projects = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects');
const packs = [
	{ form: 'stored', path: join(home, 'bench.qmpack'), compression: 'STORE', ours: [], bare: [] },
	{ form: 'deflated', path: join(home, 'bench-deflated.qmpack'), compression: 'DEFLATE', ours: [], bare: [] }
];
for (const pack of packs) pack.size = await generatedPack(pack.path, pack.compression);

function seedProject(round) {
	const id = `be0c${String(round).padStart(4, '0')}`;
	const folder = `qm_${id}_bench`;
	mkdirSync(join(projects, folder), { recursive: true });
	const story = {
		storyName: `Bench ${round}`,
		maps: [{ id: 'map-one', name: 'One' }],
		player: { startingMap: 'map-one' },
		metadata: { storyId: id, schemaVersion: 3, qmMakerVersion: '0.25.0', lastUpdated: Date.now() }
	};
	writeFileSync(join(projects, folder, 'story.json'), JSON.stringify(story));
	return { id, folder };
}

// The page gives up on a wait before the bench does, so a stall reports what it waited for.
const PAGE_WAIT_MS = 60000;
const BENCH_WAIT_MS = 2 * PAGE_WAIT_MS;
const UNTIL = `
	const until = async (check, what) => {
		for (let i = 0; i < ${PAGE_WAIT_MS / 10}; i++) { const found = check(); if (found) return found; await new Promise((r) => setTimeout(r, 10)); }
		throw new Error('timed out waiting for ' + what);
	};
	const button = (root, text) => [...root.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
`;

const host = startShippedHost({ env });
await host.next('page');

const rounds = 3;
let seeded = 0;
async function handOver(pack) {
	const { id, folder } = seedProject(seeded++);
	await host.evaluate(`localStorage.setItem('qm-starter-packs-shown-${id}', '1'); location.assign('/editor/${folder}/settings'); return true;`);
	await host.next('page');
	await host.evaluate(`${UNTIL} await until(() => button(document, 'Import pack'), 'the open project'); return true;`, BENCH_WAIT_MS);

	const started = performance.now();
	const later = spawnSync(join(buildDir, 'quillmere'), [pack.path], { env, encoding: 'utf8', timeout: 60000 });
	if (later.status !== 0) throw new Error(`the later launch failed: ${later.stderr}`);
	const phases = [];
	await host.evaluate(`${UNTIL}
		const dialog = await until(() => { const d = document.querySelector('dialog[open]'); return d && button(d, 'Add all (${IMAGES + SOUNDS})') && d; }, 'the pack in the import dialog');
		button(dialog, 'Add all (${IMAGES + SOUNDS})').click();
		const confirm = await until(() => [...document.querySelectorAll('dialog[open]')].find((d) => d.textContent.includes('This will add')), 'the confirmation');
		button(confirm, 'Add all').click();
		return true;`, BENCH_WAIT_MS);
	phases.push(performance.now() - started);
	await host.evaluate(`${UNTIL}
		await until(() => button(document.querySelector('dialog[open]'), 'Add all (0)'), 'every entry added');
		return true;`, BENCH_WAIT_MS);
	phases.push(performance.now() - started);
	if (process.env.QM_BENCH_PHASES) console.log(pack.form, phases.map((p) => p.toFixed(0)).join(' '));
	pack.ours.push(performance.now() - started);
}

function unzipped(pack, round) {
	const target = join(home, `unzipped-${pack.form}-${round}`);
	rmSync(target, { recursive: true, force: true });
	const t = performance.now();
	execFileSync('unzip', ['-q', pack.path, '-d', target]);
	pack.bare.push(performance.now() - t);
}

for (let round = 0; round < rounds; round++) {
	for (const pack of packs) {
		await handOver(pack);
		unzipped(pack, round);
	}
}
await host.close();
cleanup();
for (const { form, size, ours, bare } of packs) {
	const mb = (size / 1024 / 1024).toFixed(1);
	console.log(
		`pack of ${IMAGES} images and ${SOUNDS} sounds, ${form} (${mb} MB), through the host: handed over and added whole ${median(ours).toFixed(0)} ms; unzip -q ${median(bare).toFixed(0)} ms; ratio ${(median(ours) / median(bare)).toFixed(2)}`
	);
}
