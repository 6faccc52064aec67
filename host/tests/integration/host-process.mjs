// Starts the host executables inside the test display and reads their probe reports.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export const buildDir = new URL('../../../build/', import.meta.url).pathname;
/** The product version, from its one source. */
export const appVersion = JSON.parse(readFileSync(new URL('../../../web/package.json', import.meta.url), 'utf8')).version;

/** A fresh per-user home, so each test owns its data folders. */
export function tempHome() {
	const home = mkdtempSync(join(tmpdir(), 'qm-home-'));
	// The webview's helper processes may still be writing for a moment after the host is gone. A folder
	// left behind is only noted: a throwing hook would skip the later ones that close the host, and a
	// host left running would take every later launch in the run as its second instance.
	const cleanup = () => {
		try {
			rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
		} catch (error) {
			console.warn(`left ${home}: ${error.message}`);
		}
	};
	return { home, cleanup };
}

export function homeEnv(home) {
	return {
		...process.env,
		HOME: home,
		XDG_DATA_HOME: join(home, '.local/share'),
		XDG_CACHE_HOME: join(home, '.cache'),
		XDG_CONFIG_HOME: join(home, '.config'),
		// Rendering a real page fills a shader cache in the home, which a test need not keep.
		MESA_SHADER_CACHE_DISABLE: 'true'
	};
}

/** Page-side helpers for `evaluate` bodies: the page's text, a wait for a condition, the open dialog, a button by its text. */
export const PAGE_HELPERS = `
	const visibleText = () => document.body.innerText;
	const until = async (check, what) => {
		for (let i = 0; i < 300; i++) { const found = await check(); if (found) return found; await new Promise((r) => setTimeout(r, 50)); }
		throw new Error('timed out waiting for ' + what + '; page: ' + location.pathname + ' ' + visibleText().slice(0, 400));
	};
	const openDialog = () => document.querySelector('dialog[open]');
	const button = (root, text) => [...root.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
`;

/** Runs the test host; `next(kind)` resolves with the next report of that kind. */
export function startTestHost({ env, args = [], program = join(buildDir, 'quillmere-test-host') } = {}) {
	const child = spawn(program, args, { env, stdio: ['pipe', 'pipe', 'pipe'] });
	const reports = [];
	const waiters = [];
	let stderr = '';
	child.stderr.on('data', (d) => (stderr += d));
	createInterface({ input: child.stdout }).on('line', (line) => {
		let message;
		try {
			message = JSON.parse(line);
		} catch {
			return;
		}
		reports.push(message);
		for (const w of [...waiters]) w();
	});
	const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
	function next(kind, timeoutMs = 30000, match = () => true) {
		return new Promise((resolve, reject) => {
			const timer = setTimeout(() => reject(new Error(`no "${kind}" report; stderr:\n${stderr}`)), timeoutMs);
			const check = () => {
				const i = reports.findIndex((r) => r.kind === kind && match(r));
				if (i < 0) return;
				waiters.splice(waiters.indexOf(check), 1);
				clearTimeout(timer);
				resolve(reports.splice(i, 1)[0]);
			};
			waiters.push(check);
			check();
		});
	}
	let evalId = 0;
	/** Runs an async function body in the page; resolves with its JSON result, or fails after `timeoutMs`. */
	async function evaluate(body, timeoutMs = 60000) {
		const id = ++evalId;
		child.stdin.write(`${JSON.stringify({ eval: id, js: body })}\n`);
		const report = await next('eval', timeoutMs, (r) => r.id === id);
		if (!report.ok) throw new Error(report.error);
		return report.value;
	}
	/** Calls a host command through the page's bridge; resolves with {ok, value} or {ok: false, error}. */
	function call(command, args = {}) {
		return evaluate(`try { return { ok: true, value: await window.__QM_BRIDGE__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)}) }; }
			catch (e) { return { ok: false, error: String(e) }; }`);
	}
	/** Closes the window like a user; a host that does not exit within 15 s is killed. */
	async function close() {
		if (child.exitCode !== null || child.signalCode !== null) return exited;
		child.stdin.write('close\n');
		const timer = setTimeout(() => child.kill('SIGKILL'), 15000);
		const result = await exited;
		clearTimeout(timer);
		return result;
	}
	return {
		child,
		next,
		evaluate,
		call,
		close,
		reports,
		exited,
		stderr: () => stderr,
		send: (command) => child.stdin.write(`${command}\n`),
		/** Answers the open file chooser: accept `path`, or cancel with null. */
		answerDialog: (path) => child.stdin.write(`${JSON.stringify({ dialog: path })}\n`),
		kill: () => child.kill('SIGKILL')
	};
}

/**
 * Runs the shipped executable with the test host's hooks loaded as a GTK module: the same reports
 * and commands as `startTestHost`, with nothing of them built into the program measured.
 */
export function startShippedHost({ env, args = [] } = {}) {
	const module = join(buildDir, 'host', 'tests', 'libqm_driving_module.so');
	return startTestHost({ env: { ...env, GTK_MODULES: module }, args, program: join(buildDir, 'quillmere') });
}

/** Properties of the top-level X window with this title, read the way a window manager does. */
export function x11Window(title) {
	const info = execFileSync('xwininfo', ['-name', title], { encoding: 'utf8' });
	const num = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
	const id = info.match(/Window id: (0x[0-9a-f]+)/)[1];
	const hints = execFileSync('xprop', ['-id', id, 'WM_NORMAL_HINTS', 'WM_WINDOW_ROLE'], { encoding: 'utf8' });
	const min = hints.match(/minimum size: (\d+) by (\d+)/);
	const root = execFileSync('xwininfo', ['-root'], { encoding: 'utf8' });
	return {
		x: num('Absolute upper-left X'),
		y: num('Absolute upper-left Y'),
		width: num('Width'),
		height: num('Height'),
		minWidth: min ? Number(min[1]) : null,
		minHeight: min ? Number(min[2]) : null,
		role: hints.match(/WM_WINDOW_ROLE\(STRING\) = "([^"]*)"/)?.[1] ?? null,
		screenWidth: Number(root.match(/Width:\s+(\d+)/)[1]),
		screenHeight: Number(root.match(/Height:\s+(\d+)/)[1])
	};
}
