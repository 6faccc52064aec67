// Sound from project files inside the real host: the media stack cannot read the asset scheme, so
// media elements get the fetched bytes as a blob: URL, which the page policy allows.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';
import { silentWav } from './wav.mjs';

test('a project WAV plays from a blob: URL of its fetched bytes under the page policy', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const assets = join(home, '.local/share/app.quillmere.qmmaker/projects/qm_c0ffee00_sound/assets');
	mkdirSync(assets, { recursive: true });
	const wav = join(assets, 'asset-k1-theme.wav');
	writeFileSync(wav, silentWav(0.2));
	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.kill());
	assert.equal((await host.next('page')).mounted, 'editor-home');

	const result = await host.evaluate(`
		const violations = [];
		document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective + ' ' + e.blockedURI));
		const policy = (await fetch('/')).headers.get('content-security-policy') ?? '';
		const assetUrl = window.__QM_BRIDGE__.convertFileSrc(${JSON.stringify(wav)});
		const blob = await (await fetch(assetUrl)).blob();
		const url = URL.createObjectURL(blob);
		const audio = document.createElement('audio');
		document.body.append(audio);
		const outcome = await new Promise((resolve) => {
			audio.onloadedmetadata = () => resolve('loaded');
			audio.onerror = () => resolve('error ' + audio.error?.code);
			setTimeout(() => resolve('timeout'), 20000);
			audio.src = url;
		});
		const readyState = audio.readyState;
		audio.remove();
		URL.revokeObjectURL(url);
		return { outcome, readyState, violations, bytes: blob.size, media: policy.split(';').map((d) => d.trim()).find((d) => d.startsWith('media-src')) ?? null };`);
	assert.deepEqual(result.violations, []);
	assert.equal(result.media, "media-src 'self' blob: data:");
	assert.equal(result.bytes, 44 + 3200);
	assert.equal(result.outcome, 'loaded');
	assert.ok(result.readyState >= 1);
});
