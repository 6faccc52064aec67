// The real host driven through WebKitWebDriver: the driver starts the host as its browser, and the
// session takes over the host's own window, so keys, clicks and uploads reach the shipped page.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { buildDir } from './host-process.mjs';

export const KEYS = { Enter: '\uE007', Shift: '\uE008', Control: '\uE009' };

export const freePort = () =>
	new Promise((resolve, reject) => {
		const server = createServer();
		server.listen(0, '127.0.0.1', () => {
			const { port } = server.address();
			server.close(() => resolve(port));
		});
		server.on('error', reject);
	});

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Starts WebKitWebDriver and a session on the test host; `env` is the host's environment. */
export async function startDrivenHost({ env, program = join(buildDir, 'quillmere-test-host') }) {
	const port = await freePort();
	// A group of its own, so closing ends the driver and the host it started.
	const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore', detached: true });
	const base = `http://127.0.0.1:${port}`;
	async function call(method, path, body, timeoutMs = 60000) {
		const response = await fetch(base + path, {
			method,
			headers: { 'content-type': 'application/json' },
			body: body === undefined ? undefined : JSON.stringify(body),
			signal: AbortSignal.timeout(timeoutMs)
		});
		const reply = await response.json();
		if (reply.value?.error) throw new Error(`${reply.value.error}: ${reply.value.message}`);
		return reply.value;
	}
	function stop() {
		try {
			process.kill(-driver.pid, 'SIGKILL');
		} catch {
			// already gone
		}
	}
	// Only a driver not yet listening is waited for; a refused session is an answer.
	for (let tries = 0; ; tries++) {
		try {
			await fetch(`${base}/status`);
			break;
		} catch (error) {
			if (tries > 100) {
				stop();
				throw error;
			}
			await pause(100);
		}
	}
	let session;
	try {
		session = await call('POST', '/session', {
			capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: program, args: ['--automation'] } } }
		});
	} catch (error) {
		stop();
		throw error;
	}
	const at = `/session/${session.sessionId}`;
	const element = (reply) => Object.values(reply)[0];
	return {
		/** Loads a path of the page's own origin. */
		open: (path) => call('POST', `${at}/url`, { url: `qm://localhost${path}` }),
		/** Waits until the window shows `path` of the page's own origin, with a component mounted. */
		async settle(path) {
			for (let tries = 0; tries < 600; tries++) {
				// Reading the address runs nothing in the page, so a load under way cannot break it.
				if ((await call('GET', `${at}/url`)) === `qm://localhost${path}`) {
					const ready = await call('POST', `${at}/execute/sync`, { script: `return document.readyState === 'complete' && document.querySelector('[data-testid]') !== null;`, args: [] }).catch(() => false);
					if (ready) return;
				}
				await pause(50);
			}
			throw new Error(`the window never settled on ${path}`);
		},
		/** Runs an async function body in the page with `args`; resolves with its result. */
		async evaluate(body, ...args) {
			const result = await call('POST', `${at}/execute/async`, {
				script: `const done = arguments[arguments.length - 1]; (async (...args) => { ${body} })(...arguments).then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`,
				args
			});
			if (result && 'error' in result) throw new Error(result.error);
			return result?.value;
		},
		find: async (css) => element(await call('POST', `${at}/element`, { using: 'css selector', value: css })),
		/** The button whose text is `text`. */
		button: async (text) => element(await call('POST', `${at}/element`, { using: 'xpath', value: `//button[normalize-space()=${JSON.stringify(text)}]` })),
		click: (id) => call('POST', `${at}/element/${id}/click`, {}),
		/** Hands a file to a file input as the file chooser would. */
		upload: (id, path) => call('POST', `${at}/element/${id}/value`, { text: path }),
		/** Moves the pointer to a point of an element, given from its centre, and optionally clicks there. */
		async pointAt(id, { x = 0, y = 0, click = false } = {}) {
			const actions = [{ type: 'pointerMove', origin: { 'element-6066-11e4-a52e-4f735466cecf': id }, x: Math.round(x), y: Math.round(y), duration: 0 }];
			if (click) actions.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
			await call('POST', `${at}/actions`, { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
		},
		/** Presses keys in order; each entry a character or one of `KEYS`, a list for a chord. */
		async press(...strokes) {
			const actions = [];
			for (const stroke of strokes) {
				const keys = Array.isArray(stroke) ? stroke : [stroke];
				for (const key of keys) actions.push({ type: 'keyDown', value: key });
				for (const key of [...keys].reverse()) actions.push({ type: 'keyUp', value: key });
			}
			await call('POST', `${at}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
		},
		async close() {
			await call('DELETE', at, undefined, 15000).catch(() => {});
			stop();
		}
	};
}
