import { describe, expect, it } from 'vitest';
import { cloneDeep, createDialogueSoundProfile, defaultStory } from '../../../story/defaults';
import type { PortraitRecord, StoryDocument } from '../../../story/types';
import { attachPortraitMedia, cleanupPortraitMedia, removePortrait, removeSoundProfile, switchPortraitSource } from './owner-edits';

const portrait = (id: string, sourceType: string, assetId: string | null): PortraitRecord => ({ id, name: id, key: id, sourceType, assetId });
const strip = (id: string, hidden = true) => ({ id, name: id, url: `${id}.png`, frameWidth: 32, frameHeight: 32, frameRate: 8, margin: 0, spacing: 0, hidden });
const profile = (id: string, audioIds: string[]) => ({ ...createDialogueSoundProfile(id, id, id), audioIds });

function fixture(): StoryDocument {
	const story = cloneDeep(defaultStory) as StoryDocument;
	story.images = [
		{ id: 'lone', name: 'lone', url: 'lone.png', hidden: true },
		{ id: 'shared', name: 'shared', url: 'shared.png', hidden: true },
		{ id: 'visible', name: 'visible', url: 'visible.png' }
	];
	story.animations = [strip('face-strip')];
	story.audio = ['a1', 'a2', 'a3'].map((id) => ({ id, name: id, key: `${id}.wav`, hidden: true }));
	story.player = {
		...story.player,
		portraits: [portrait('p-lone', 'static', 'lone'), portrait('p-shared', 'static', 'shared'), portrait('p-visible', 'static', 'visible'), portrait('p-strip', 'animated', 'face-strip')],
		dialogueSoundProfiles: [profile('beep', ['a1', 'a2']), profile('boop', ['a2', 'a3'])]
	};
	story.characters = [
		{
			id: 'npc',
			name: 'Npc',
			key: 'npc',
			description: '',
			animations: [],
			animationSet: story.player.animationSet,
			portraits: [portrait('n-shared', 'static', 'shared')],
			dialogueSoundProfiles: [profile('hum', ['a3'])]
		}
	];
	return Object.freeze(story);
}

const ids = (list: readonly { id: string }[] | undefined) => (list ?? []).map((r) => r.id);
const player = { kind: 'player' } as const;

describe('portrait media clean-up', () => {
	it.each([
		['a hidden image no one else uses goes', 'p-lone', ['shared', 'visible']],
		["an image another character's portrait uses stays", 'p-shared', ['lone', 'shared', 'visible']],
		['a visible image always stays', 'p-visible', ['lone', 'shared', 'visible']]
	])('removing a portrait: %s', (_name, portraitId, images) => {
		const next = removePortrait(fixture(), player, portraitId);
		expect(ids(next.player.portraits)).not.toContain(portraitId);
		expect(ids(next.images)).toEqual(images);
	});

	it('a strip portrait removed takes its hidden animation along', () => {
		expect(ids(removePortrait(fixture(), player, 'p-strip').animations)).toEqual([]);
	});

	it('an asset still used by a portrait is kept, whatever its kind', () => {
		const story = fixture();
		expect(cleanupPortraitMedia(story, 'shared', 'static')).toBe(story);
		expect(cleanupPortraitMedia(story, null, 'static')).toBe(story);
	});

	it('switching static to animated empties the portrait and removes its hidden image', () => {
		const next = switchPortraitSource(fixture(), player, 'p-lone', 'animated');
		expect(next.player.portraits[0]).toMatchObject({ sourceType: 'animated', assetId: null });
		expect(ids(next.images)).toEqual(['shared', 'visible']);
	});

	it('a new strip keeps the frame settings of the one it replaces, and the old strip goes', () => {
		const next = attachPortraitMedia(fixture(), player, 'p-strip', { key: 'new.png', fileName: 'new', sourceType: 'animated' });
		const assetId = next.player.portraits[3].assetId;
		expect(ids(next.animations)).toEqual([assetId]);
		expect(next.animations![0]).toMatchObject({ url: 'new.png', name: 'new', frameWidth: 32, frameHeight: 32, frameRate: 8, hidden: true });
	});

	it('an uploaded image is named after its file, else the portrait, and replaces the old hidden one', () => {
		const next = attachPortraitMedia(fixture(), player, 'p-lone', { key: 'k.png', fileName: '', sourceType: 'static' });
		const added = next.images!.find((i) => i.id === next.player.portraits[0].assetId);
		expect(added).toMatchObject({ url: 'k.png', name: 'p-lone', hidden: true });
		expect(ids(next.images)).not.toContain('lone');
	});
});

describe('sound profile removal', () => {
	it('deletes the pool audio from the story and from every pool that shared it', () => {
		const next = removeSoundProfile(fixture(), player, 'beep');
		expect(ids(next.audio)).toEqual(['a3']);
		expect(next.player.dialogueSoundProfiles.map((p) => [p.id, p.audioIds])).toEqual([['boop', ['a3']]]);
		expect(next.characters![0].dialogueSoundProfiles![0].audioIds).toEqual(['a3']);
	});
});
