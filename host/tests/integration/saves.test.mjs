// "Save game" in the desktop editor: the slot is a file of one line in the open project's "saves"
// folder, written through the host's file services.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { bundleEngineEntry, web } from '../../../web/tests/browser/engine-bundle.mjs';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';

let home;
let host;
let folder;

before(async () => {
	home = tempHome();
	host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
	const code = `${await bundleEngineEntry(`${web}tests/host/save-game-entry.ts`)}\nwindow.Engine = Engine;`;
	folder = await host.evaluate(`(0, eval)(${JSON.stringify(code)});
		const folder = await Engine.createProject('Saved tale');
		Engine.activeProjectFolder.set(folder);
		Engine.activeMapId.set('m1');
		Engine.standInGame();
		return folder;`);
});

after(async () => {
	await host.close();
	home.cleanup();
});

const projectDir = () => join(home.home, '.local/share/app.quillmere.qmmaker/projects', folder);
const runAction = (params) =>
	host.evaluate(`await new Promise((resolve) => Engine.getActionDefinition('saveGameAction').execute(${JSON.stringify(params)}, { game: window.game, scene: null, player: null, endAction: resolve }));
		return true;`);

test('"Save game" into "slot-1" writes saves/slot-slot-1.json as one line of JSON', async () => {
	await runAction({ id: 'save', type: 'saveGameAction', name: 'Save game', slotId: 'slot-1' });
	const text = readFileSync(join(projectDir(), 'saves', 'slot-slot-1.json'), 'utf8');
	assert.equal(text.includes('\n'), false);
	const record = JSON.parse(text);
	assert.equal(record.version, 2);
	assert.equal(record.slotId, 'slot-1');
	assert.equal(record.label, 'Slot slot-1');
	assert.equal(record.activeMapId, 'm1');
	assert.deepEqual(record.playerPosition, { x: 3, y: 4 });
	assert.deepEqual(record.variables, [{ id: 'gold', value: 12 }]);
	const listed = await host.evaluate('return (await Engine.getSaveSlotStorage().listSlots()).map((s) => s.slotId);');
	assert.deepEqual(listed, ['slot-1']);
});

test('a slot id that could name another file writes nothing', async () => {
	await runAction({ id: 'save', type: 'saveGameAction', name: 'Save game', slotId: 'slot-../../story' });
	assert.deepEqual(readdirSync(join(projectDir(), 'saves')), ['slot-slot-1.json']);
	assert.equal(existsSync(join(projectDir(), 'story.json')), true);
	assert.equal(JSON.parse(readFileSync(join(projectDir(), 'story.json'), 'utf8')).storyName, 'Saved tale');
});
