// Through the real host: a project of 200 pictures of 250 KB (about 50 MB, names with spaces, "é",
// "#" and "?") exported for the web by the export its settings page runs, in its open page, timed
// from the start of the export to the archive written (files on disk to the archive on disk), next
// to `zip -qr -0` of the same files unpacked. Rounds alternate between the two; medians. Goal: a
// ratio of 2 or less.
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { median } from '../../web/tests/bench/large-story.mjs';
import { bundleForPage } from '../tests/integration/bundle.mjs';
import { homeEnv, startShippedHost, tempHome } from '../tests/integration/host-process.mjs';

const FILES = 200;
const FILE_BYTES = 250 * 1024;
const GOAL = 2;

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const id = 'be0e0001';
const folder = `qm_${id}_bench`;
const project = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects', folder);
mkdirSync(join(project, 'assets'), { recursive: true });
const images = [];
for (let i = 0; i < FILES; i++) {
	const key = `asset-b${i}-tile ${i} é#?.png`;
	writeFileSync(join(project, 'assets', key), randomBytes(FILE_BYTES));
	images.push({ id: `img${i}`, name: `Tile ${i}`, url: key });
}
const story = {
	storyName: 'Export Bench',
	maps: [{ id: 'map-one', name: 'One' }],
	player: { startingMap: 'map-one' },
	images,
	metadata: { storyId: id, schemaVersion: 3, qmMakerVersion: '0.25.0', lastUpdated: Date.now() }
};
writeFileSync(join(project, 'story.json'), JSON.stringify(story));

const exports = join(home, 'exports');
mkdirSync(exports);
const unpacked = join(home, 'unpacked');
const packed = join(home, 'packed.zip');

const host = startShippedHost({ env });
try {
	await host.next('page');
	await host.evaluate(`localStorage.setItem('qm-starter-packs-shown-${id}', '1'); location.assign('/editor/${folder}/settings'); return true;`);
	await host.next('page');

	// The export the settings page runs, bundled from the same source, with the page's own storage.
	const code = await bundleForPage({ exporter: 'play/export-game.ts', facade: 'story/storage/facade.ts' }, 'qmExportBench');
	await host.evaluate(`(0, eval)(${JSON.stringify(code)}); return true;`);

	/** The milliseconds from the start of the export to the archive written at `target`. */
	async function exportOnce(target) {
		rmSync(target, { force: true });
		return host.evaluate(
			`
			const { exporter, facade } = window.qmExportBench;
			const story = await facade.readStoryData(${JSON.stringify(folder)});
			let files = 0;
			const began = performance.now();
			await exporter.exportGameToFile(${JSON.stringify(folder)}, story, ${JSON.stringify(target)}, (step, done) => {
				if (step === 'Loading assets') files = done;
			});
			const ms = performance.now() - began;
			if (files !== ${FILES}) throw new Error('progress stopped at ' + files + ' files');
			return ms;
		`,
			150000
		);
	}

	const first = join(exports, 'first.zip');
	await exportOnce(first);
	const entries = execFileSync('unzip', ['-Z1', first], { encoding: 'utf8' }).split('\n');
	if (entries.filter((name) => name.startsWith('game-assets/')).length !== FILES) throw new Error('the export is missing asset files');
	execFileSync('unzip', ['-q', first, '-d', unpacked]);

	const ours = [];
	const bare = [];
	for (let round = 0; round < 5; round++) {
		ours.push(await exportOnce(join(exports, 'game.zip')));
		rmSync(packed, { force: true });
		const t = performance.now();
		execFileSync('zip', ['-qr', '-0', packed, '.'], { cwd: unpacked });
		bare.push(performance.now() - t);
	}
	const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;
	const ratio = median(ours) / median(bare);
	console.log(
		`web export of ${FILES} files of ${FILE_BYTES / 1024} KB: export ${median(ours).toFixed(0)} ms (${mb(statSync(join(exports, 'game.zip')).size)}); ` +
			`zip -qr -0 of the same files ${median(bare).toFixed(0)} ms (${mb(statSync(packed).size)}); ratio ${ratio.toFixed(2)} (goal ≤ ${GOAL})`
	);
} finally {
	await host.close();
	cleanup();
}
