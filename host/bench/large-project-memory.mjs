// Memory of the host's process tree while the 60 MB project is edited through the real map editor:
// collision strokes and moves, undo and redo, and switches between five of its maps, driven by
// mouse events on the game's canvas. After two minutes of editing, the tree's lows (the least
// memory in each minute) may grow by at most 10 % over the next eight.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { generatedStory } from '../../web/tests/bench/large-story.mjs';
import { PAGE_HELPERS, homeEnv, startShippedHost, tempHome } from '../tests/integration/host-process.mjs';

const WARM_MS = Number(process.env.QM_BENCH_WARM_MS ?? 2 * 60000);
const MEASURE_MS = Number(process.env.QM_BENCH_MEASURE_MS ?? 8 * 60000);

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const folder = 'qm_0a1b2c3d_bench';
const project = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects', folder);
mkdirSync(project, { recursive: true });
const text = JSON.stringify(generatedStory(), null, 2);
writeFileSync(join(project, 'story.json'), text);

/** Resident bytes of the process and all its descendants. */
function treeBytes(pid) {
	const pids = [pid];
	for (let i = 0; i < pids.length; i++) {
		let children = '';
		try {
			children = execFileSync('ps', ['-o', 'pid=', '--ppid', String(pids[i])], { encoding: 'utf8' }).trim();
		} catch {
			// ps says so by failing when a process has no children.
		}
		if (children) pids.push(...children.split(/\s+/).map(Number));
	}
	let bytes = 0;
	for (const p of pids) {
		try {
			const rss = readFileSync(`/proc/${p}/status`, 'utf8').match(/VmRSS:\s+(\d+) kB/);
			if (rss) bytes += Number(rss[1]) * 1024;
		} catch {
			// A helper that exited between the listing and the read holds nothing.
		}
	}
	return bytes;
}

const host = startShippedHost({ env });
await host.next('page', 60000);
await host.evaluate(`setTimeout(() => location.assign('/editor/${folder}'), 0); return true;`);
await host.next('page', 120000);
await host.evaluate(
	`${PAGE_HELPERS}
	await until(() => window.game?.scene.getScenes(true).some((s) => s.toolsController && s.sceneCreated), 'the map editor');
	// The starter assets dialog of a first opening is closed as a user would.
	button(document, 'Close')?.click();
	return true;`,
	300000
);

// One round of editing on the shown map, then a switch to the next of five maps.
const round = (index) => `
	${PAGE_HELPERS}
	const scene = () => window.game.scene.getScenes(true).find((s) => s.toolsController && s.sceneCreated);
	const at = (wx, wy) => {
		const s = scene();
		const camera = s.cameras.main;
		const canvas = s.game.canvas;
		const rect = canvas.getBoundingClientRect();
		return {
			clientX: rect.left + ((wx - camera.worldView.x) * camera.zoom + camera.x) * (rect.width / canvas.width),
			clientY: rect.top + ((wy - camera.worldView.y) * camera.zoom + camera.y) * (rect.height / canvas.height)
		};
	};
	const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
	const mouse = async (type, point, buttons) => {
		window.game.canvas.dispatchEvent(new MouseEvent(type, { ...point, button: 0, buttons, bubbles: true, cancelable: true, view: window }));
		await frame();
	};
	const drag = async (from, to) => {
		await mouse('mousemove', at(...from), 0);
		await mouse('mousedown', at(...from), 1);
		for (let i = 1; i <= 4; i++) await mouse('mousemove', at(from[0] + ((to[0] - from[0]) * i) / 4, from[1] + ((to[1] - from[1]) * i) / 4), 1);
		await mouse('mouseup', at(...to), 0);
	};
	const tool = (label) => document.querySelector('[aria-label="' + label + '"]')?.click();
	const s = scene();
	const cx = s.cameras.main.worldView.centerX;
	const cy = s.cameras.main.worldView.centerY;
	const offset = (${index} % 7) * 8;
	tool('Draw collision');
	await frame();
	await drag([cx - 40 + offset, cy - 40], [cx + offset, cy]);
	tool('Move collision');
	await frame();
	await drag([cx - 20 + offset, cy - 20], [cx + 20 + offset, cy + 20]);
	const undo = [...document.querySelectorAll('button')].find((b) => /^Undo/.test(b.getAttribute('aria-label') ?? ''));
	const redo = [...document.querySelectorAll('button')].find((b) => /^Redo/.test(b.getAttribute('aria-label') ?? ''));
	undo?.click();
	await frame();
	redo?.click();
	await frame();
	// The next map, chosen from the map menu as a user does.
	const next = 'map' + (((${index} + 1) % 5) * 40);
	const nextName = 'Map ' + (((${index} + 1) % 5) * 40);
	[...document.querySelectorAll('button[aria-haspopup="menu"]')].find((b) => /^Map \\d+/.test(b.textContent.trim()))?.click();
	const item = await until(
		() => [...document.querySelectorAll('[role="menuitem"]')].find((b) => b.querySelector('.truncate')?.textContent === nextName),
		'the map menu'
	);
	item.click();
	// Showing a map of this size for the first time can take a while on a busy machine.
	for (let i = 0; i < 2000 && scene()?.map?.id !== next; i++) await new Promise((r) => setTimeout(r, 50));
	if (scene()?.map?.id !== next) throw new Error('the map ' + next + ' was not shown');
	return true;
`;

const started = performance.now();
const samples = [];
let rounds = 0;
while (performance.now() - started < WARM_MS + MEASURE_MS) {
	await host.evaluate(round(rounds++), 120000);
	const at = performance.now() - started;
	if (at >= WARM_MS) samples.push({ at: at - WARM_MS, bytes: treeBytes(host.child.pid) });
}
await host.close();
cleanup();

const lowIn = (from, to) => Math.min(...samples.filter((s) => s.at >= from && s.at < to).map((s) => s.bytes));
const first = lowIn(0, 60000);
const last = lowIn(MEASURE_MS - 60000, MEASURE_MS);
const mib = (b) => (b / 1024 / 1024).toFixed(0);
console.log(
	`memory while editing the ${(text.length / 1024 / 1024).toFixed(1)} MB story (${rounds} rounds): lows of the process tree ${mib(first)} MiB in the first minute after ${WARM_MS / 60000} min, ${mib(last)} MiB in the last of ${MEASURE_MS / 60000} more; growth ${(((last - first) / first) * 100).toFixed(1)} %, ratio ${(last / first).toFixed(3)} (goal ≤ 1.10)`
);
