// Through the real host: opening a large schema-0 story (read, migrate, check, back up) from the
// page and its write back by autosave as the project frame starts it (the host's durable atomic write), next to Node doing the bare work on the
// same file: read, JSON.parse, JSON.stringify with 2-space indentation, write a sibling, fsync,
// rename over. Rounds alternate between the two.
import { closeSync, fsyncSync, mkdirSync, openSync, readFileSync, renameSync, rmSync, writeFileSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { generatedStory, median, ratioLine } from '../../web/tests/bench/large-story.mjs';
import { bundleForPage } from '../tests/integration/bundle.mjs';
import { homeEnv, startShippedHost, tempHome } from '../tests/integration/host-process.mjs';

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const folder = 'qm_0a1b2c3d_bench';
const project = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects', folder);
const file = join(project, 'story.json');
mkdirSync(project, { recursive: true });
const text = JSON.stringify(generatedStory(), null, 2);
const reset = () => {
	writeFileSync(file, text);
	rmSync(join(project, 'story.backup-schema-v0.json'), { force: true });
};

const host = startShippedHost({ env });
await host.next('page');
const code = await bundleForPage({ open: 'story/open.ts', store: 'story/store.ts', autosave: 'story/autosave.ts' }, 'qmBench');
await host.evaluate(`(0, eval)(${JSON.stringify(code)}); return true;`);

const rounds = 5;
const ours = [];
const bare = [];
for (let i = 0; i < rounds; i++) {
	reset();
	ours.push(
		await host.evaluate(`
			const t = performance.now();
			const { open, store, autosave } = window.qmBench;
			const opened = await open.openStory(${JSON.stringify(folder)});
			if (!opened.migrated) throw new Error('not migrated');
			store.storyStore.set(opened.story);
			// Stopping autosave writes what is due at once.
			await autosave.startAutoSave(${JSON.stringify(folder)}, undefined, { unsaved: true }).destroy();
			return performance.now() - t;
		`)
	);
	if (JSON.parse(readFileSync(file, 'utf8')).metadata.schemaVersion !== 3) throw new Error('not written back');

	reset();
	const t = performance.now();
	const out = Buffer.from(JSON.stringify(JSON.parse(readFileSync(file, 'utf8')), null, 2));
	const fd = openSync(`${file}.tmp`, 'w');
	writeSync(fd, out);
	fsyncSync(fd);
	closeSync(fd);
	renameSync(`${file}.tmp`, file);
	bare.push(performance.now() - t);
}
await host.close();
cleanup();
console.log(ratioLine('through the host', text.length, 'open from the page', median(ours), 'Node read+parse+stringify+write+fsync', median(bare)));
