import { describe, expect, it } from 'vitest';
import type { CharacterRecord, PortraitRecord } from '$story/types';
import { addPortraitAnimation, addPortraitImage, cleanupPortraitMedia, deleteSoundProfile } from './npc-edits';
import { emptyProject, newRecord } from './project';

const portrait = (fields: Partial<PortraitRecord>): PortraitRecord => ({ id: 'p', name: 'Happy', key: 'happy', sourceType: 'static', assetId: null, ...fields });

function project() {
	const p = emptyProject();
	const a = newRecord('npcs') as CharacterRecord;
	const b = newRecord('npcs') as CharacterRecord;
	p.assets.npcs.push(a, b);
	return { p, a, b };
}

describe('portrait media in the maker', () => {
	it('is made hidden, named by the given name, the portrait or a fallback', () => {
		const { p } = project();
		expect(addPortraitImage(p, 'asset/x.png', ' Grin ', portrait({}))).toMatchObject({ name: 'Grin', url: 'asset/x.png', hidden: true });
		expect(addPortraitImage(p, 'k', '', portrait({ name: ' ' })).name).toBe('Dialogue portrait');
		expect(addPortraitAnimation(p, 'anim/y', '', portrait({}), { frameWidth: 32, frameRate: 8 })).toMatchObject({
			name: 'Happy',
			frameWidth: 32,
			frameHeight: 16,
			frameRate: 8,
			margin: 0,
			spacing: 0,
			hidden: true
		});
		expect(p.assets.images).toHaveLength(2);
	});

	it('is cleaned up only when hidden and no portrait of any NPC still uses it', () => {
		const { p, b } = project();
		const shared = addPortraitImage(p, 'k1', 'Shared', portrait({}));
		const alone = addPortraitImage(p, 'k2', 'Alone', portrait({}));
		const listed = addPortraitImage(p, 'k3', 'Listed', portrait({}));
		listed.hidden = false;
		b.portraits = [portrait({ assetId: shared.id })];
		for (const image of [shared, alone, listed]) cleanupPortraitMedia(p, image.id, 'static');
		expect(p.assets.images.map((i) => i.name)).toEqual(['Shared', 'Listed']);
	});
});

describe('deleting a sound profile', () => {
	it('deletes its audio and clears it from other NPCs too', () => {
		const { p, a, b } = project();
		p.assets.audio.push({ id: 'blip', name: 'Blip', key: 'k' }, { id: 'keep', name: 'Keep', key: 'k2' });
		const profile = (id: string, audioIds: string[]) => ({ id, name: id, key: id, audioIds }) as never;
		a.dialogueSoundProfiles = [profile('voice', ['blip']), profile('calm', ['keep'])];
		b.dialogueSoundProfiles = [profile('other', ['blip', 'keep'])];
		deleteSoundProfile(p, a, 'voice');
		expect(p.assets.audio.map((x) => x.id)).toEqual(['keep']);
		expect(a.dialogueSoundProfiles.map((x) => x.id)).toEqual(['calm']);
		expect(b.dialogueSoundProfiles[0].audioIds).toEqual(['keep']);
	});
});
