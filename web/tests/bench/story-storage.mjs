// Load + migrate + save of a large story through the desktop back end (over an in-memory host),
// next to a bare JSON.parse + JSON.stringify of the same text.
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('../../', import.meta.url));
const entry = `
	export { createDesktopBackend } from './story/storage/desktop.ts';
	export { migrateStoryWith } from './story/migrations.ts';
	export { MemoryHost } from './story/test-support/memory-host.ts';
`;
const bundled = await build({
	stdin: { contents: entry, resolveDir: web, loader: 'ts' },
	bundle: true,
	format: 'esm',
	write: false,
	platform: 'node',
	alias: { $lib: `${web}lib` }
});
const mod = await import(`data:text/javascript;base64,${Buffer.from(bundled.outputFiles[0].text).toString('base64')}`);

function generatedStory() {
	const maps = [];
	for (let m = 0; m < 200; m++) {
		const grid = {};
		for (let x = 0; x < 100; x++) {
			const column = {};
			for (let y = 0; y < 100; y++) column[y] = (x + y + m) % 7 === 0 ? `tileset__ts__${x + y * 100000}` : 'grass';
			grid[x] = column;
		}
		maps.push({
			id: `map${m}`,
			name: `Map ${m}`,
			tileSize: 16,
			mapObjects: [],
			terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: grid }],
			initialActions: [{ id: `a${m}`, type: 'playNpcAnimationAction', name: 'Play', inGameCharacterId: 'npc', animationId: 'wave' }],
			storyEvents: []
		});
	}
	return { metadata: { schemaVersion: 2 }, storyName: 'Bench', maps, characters: [], player: {}, animations: [], variables: [] };
}

const text = JSON.stringify(generatedStory(), null, 2);
const folder = 'qm_0a1b2c3d_bench';
const rounds = 3;

function median(xs) {
	return [...xs].sort((a, b) => a - b)[xs.length >> 1];
}

const ours = [];
const bare = [];
for (let i = 0; i < rounds; i++) {
	const host = new mod.MemoryHost();
	const backend = mod.createDesktopBackend(host);
	await backend.writeStoryData(folder, JSON.parse(text));
	let t = performance.now();
	const story = await backend.readStoryData(folder);
	const { story: migrated } = await mod.migrateStoryWith(story, (v) => backend.backupStoryData(folder, v));
	await backend.writeStoryData(folder, migrated);
	ours.push(performance.now() - t);

	t = performance.now();
	JSON.stringify(JSON.parse(text), null, 2);
	bare.push(performance.now() - t);
}
const mb = (text.length / 1024 / 1024).toFixed(1);
console.log(
	`story of 200 maps × 100×100 cells (${mb} MB): load+migrate+save ${median(ours).toFixed(0)} ms; ` +
		`JSON.parse+stringify ${median(bare).toFixed(0)} ms; ratio ${(median(ours) / median(bare)).toFixed(2)}`
);
