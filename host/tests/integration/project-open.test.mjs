// Opening a project saved by an older editor from the project list: the stored file is backed up
// before anything is written, the first map shows, and the migrated story reaches the file without
// any edit, whether the window stays open or is closed as soon as the map shows.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { PAGE_HELPERS, homeEnv, startTestHost, tempHome } from './host-process.mjs';

const FOLDER = 'qm_0ld5ce4e_old-moor';
const OLD = JSON.stringify(
	{
		storyName: 'Old Moor',
		metadata: { storyId: 'old1' },
		player: { startingMap: 'moor' },
		maps: [{ id: 'moor', name: 'Moor', initialActions: [{ id: 'a1', type: 'playNpcAnimationAction', inGameCharacterId: 'npc', animationId: 'wave' }] }]
	},
	null,
	2
);

const openFromList = `${PAGE_HELPERS}
	const card = await until(() => [...document.querySelectorAll('button')].find((b) => b.textContent.includes('Old Moor')), 'the card');
	card.click();
	await until(() => window.game?.scene.getScenes(true).some((s) => s.sceneCreated && s.map), 'the first map');
	return true;`;

for (const [when, settle] of [
	['with the window left open', async (host, file, stored) => {
		for (let i = 0; i < 100 && statSync(file).mtimeMs === stored; i++) await new Promise((r) => setTimeout(r, 100));
		host.send('close');
	}],
	['with the window closed as soon as the map shows', (host) => host.send('close')]
]) {
	test(`an old story is backed up on opening and written back migrated, ${when}`, async (t) => {
		const { home, cleanup } = tempHome();
		t.after(cleanup);
		const project = join(home, '.local/share/app.quillmere.qmmaker/projects', FOLDER);
		mkdirSync(project, { recursive: true });
		const file = join(project, 'story.json');
		writeFileSync(file, OLD);
		const stored = statSync(file).mtimeMs;
		const host = startTestHost({ env: homeEnv(home) });
		t.after(() => host.kill());
		await host.next('page', 60000);
		await host.evaluate(openFromList, 120000);
		assert.equal(readFileSync(join(project, 'story.backup-schema-v0.json'), 'utf8'), OLD);
		await settle(host, file, stored);
		assert.equal((await host.exited).code, 0);
		const written = JSON.parse(readFileSync(file, 'utf8'));
		assert.equal(written.storyName, 'Old Moor');
		assert.equal(written.metadata.schemaVersion, 3);
		assert.deepEqual(written.maps[0].initialActions[0].animation, { inGameCharacterId: 'npc', animationId: 'wave' });
	});
}
