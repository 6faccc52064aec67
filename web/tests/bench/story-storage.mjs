// In memory: open (read, migrate from schema 0, check, back up) of a large story through the desktop
// back end over an in-memory host, and its write back by autosave as the project frame starts it, next to the bare work any storage does with the same
// bytes: decode, JSON.parse, JSON.stringify with 2-space indentation, encode. Alternated rounds.
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';
import { generatedStory, median, ratioLine } from './large-story.mjs';

const web = fileURLToPath(new URL('../../', import.meta.url));
const entry = `
	export { createDesktopBackend } from './story/storage/desktop.ts';
	export { useStorageBackend } from './story/storage/facade.ts';
	export { openStory } from './story/open.ts';
	export { startAutoSave } from './story/autosave.ts';
	export { storyStore } from './story/store.ts';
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

const bytes = new TextEncoder().encode(JSON.stringify(generatedStory(), null, 2));
const folder = 'qm_0a1b2c3d_bench';
const rounds = 5;

const ours = [];
const bare = [];
for (let i = 0; i < rounds; i++) {
	const host = new mod.MemoryHost();
	mod.useStorageBackend(mod.createDesktopBackend(host));
	await host.mkdir(`${host.dataDir}/projects/${folder}`, { recursive: true });
	host.files.set(`${host.dataDir}/projects/${folder}/story.json`, bytes);
	let t = performance.now();
	const opened = await mod.openStory(folder);
	mod.storyStore.set(opened.story);
	// Stopping autosave writes what is due at once.
	await mod.startAutoSave(folder, undefined, { unsaved: opened.migrated }).destroy();
	ours.push(performance.now() - t);
	if (JSON.parse(host.text(`${host.dataDir}/projects/${folder}/story.json`)).metadata.schemaVersion !== 3) throw new Error('not migrated');

	t = performance.now();
	new TextEncoder().encode(JSON.stringify(JSON.parse(new TextDecoder().decode(bytes)), null, 2));
	bare.push(performance.now() - t);
}
console.log(ratioLine('in memory', bytes.length, 'open (read, migrate from schema 0, check, back up, write)', median(ours), 'decode+parse+stringify+encode', median(bare)));
