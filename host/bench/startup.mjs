// Start-up as a user meets it: the shipped binary showing its project list against WebKitGTK's own
// MiniBrowser showing a trivial local page, started alternately on the same display, each in a fresh
// home. For each run the probe times spawn to first paint (seen on the display, the same way for
// both) and sums the Pss of the whole process tree 3 s after that paint. Run inside a virtual display.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { homeEnv, tempHome } from '../tests/integration/host-process.mjs';

const build = new URL('../../build/', import.meta.url).pathname;
const probe = join(build, 'host', 'bench', 'first_paint_probe');
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const SETTLE_MS = 3000;
const RUNS = 5;

// A heading in dark text below the toolbar band, as the project list has.
const pageDir = mkdtempSync(join(tmpdir(), 'qm-trivial-'));
const trivialPage = join(pageDir, 'trivial.html');
writeFileSync(trivialPage, '<!doctype html><meta charset="utf-8"><title>trivial</title><h1 style="margin: 200px 40px">All projects</h1>');

const programs = {
	host: [join(build, 'quillmere')],
	mini: [MINIBROWSER, pathToFileURL(trivialPage).href]
};

function measure([program, ...args]) {
	const { home, cleanup } = tempHome();
	try {
		const out = execFileSync(probe, [String(SETTLE_MS), program, ...args], { env: homeEnv(home), encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] });
		return JSON.parse(out.trim().split('\n').at(-1));
	} finally {
		cleanup();
	}
}

const runs = { host: [], mini: [] };
for (let i = 0; i < RUNS; i++) {
	for (const which of i % 2 === 0 ? ['mini', 'host'] : ['host', 'mini']) runs[which].push(measure(programs[which]));
}
rmSync(pageDir, { recursive: true, force: true });

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const report = (label, key, unit, goal) => {
	const host = median(runs.host.map((r) => r[key]));
	const mini = median(runs.mini.map((r) => r[key]));
	console.log(`${label}: quillmere ${host.toFixed(0)} ${unit}, MiniBrowser ${mini.toFixed(0)} ${unit}; ratio ${(host / mini).toFixed(2)} (goal ≤ ${goal})`);
};
report('start to first paint (median of ' + RUNS + ')', 'paint_ms', 'ms', 1.2);
report('Pss of the process tree 3 s after first paint (median of ' + RUNS + ')', 'pss_kib', 'KiB', 1.2);
