// The maker NPC editor's changes beyond the NPC: media made for portraits, their clean-up, and
// what a sound profile takes with it.
import type { AnimationConfig, AnimationRecord, CharacterRecord, ImageRecord, PortraitRecord } from '$story/types';
import { addAssetTo, removeAssetFrom, type PackMakerProject } from './project';

const mediaName = (given: string, portrait: PortraitRecord) => given.trim() || portrait.name.trim() || 'Dialogue portrait';

/** A hidden image record for a portrait's new picture. */
export function addPortraitImage(project: PackMakerProject, key: string, name: string, portrait: PortraitRecord): ImageRecord {
	const image = addAssetTo<ImageRecord>(project, 'images');
	Object.assign(image, { name: mediaName(name, portrait), url: key, hidden: true });
	return image;
}

/** A hidden animation record for a portrait's new strip, framed like the one it replaces. */
export function addPortraitAnimation(
	project: PackMakerProject,
	key: string,
	name: string,
	portrait: PortraitRecord,
	config: Partial<AnimationConfig> | undefined
): AnimationRecord {
	const animation = addAssetTo<AnimationRecord>(project, 'animations');
	Object.assign(animation, {
		name: mediaName(name, portrait),
		url: key,
		frameWidth: config?.frameWidth ?? 16,
		frameHeight: config?.frameHeight ?? 16,
		frameRate: config?.frameRate ?? 4,
		margin: config?.margin ?? 0,
		spacing: config?.spacing ?? 0,
		hidden: true
	});
	return animation;
}

/** Copies an edited portrait strip's fields into the pack's record with its id. */
export function updatePortraitAnimation(project: PackMakerProject, edited: AnimationRecord): void {
	const record = project.assets.animations.find((a) => a.id === edited.id);
	if (record) Object.assign(record, structuredClone(edited));
}

/** Removes media a portrait let go of, when it was made for portraits and none uses it any more. */
export function cleanupPortraitMedia(project: PackMakerProject, assetId: string, sourceType: string): void {
	const inUse = project.assets.npcs.some((npc) => (npc.portraits ?? []).some((p) => p.assetId === assetId));
	if (inUse) return;
	const category = sourceType === 'animated' ? 'animations' : 'images';
	const record = (category === 'animations' ? project.assets.animations : project.assets.images).find((r) => r.id === assetId);
	if (record?.hidden === true) removeAssetFrom(project, category, assetId);
}

/** Deletes a sound profile and every audio record it listed, from every NPC's profiles too. */
export function deleteSoundProfile(project: PackMakerProject, npc: CharacterRecord, profileId: string): void {
	const profile = (npc.dialogueSoundProfiles ?? []).find((p) => p.id === profileId);
	for (const audioId of profile?.audioIds ?? []) removeAssetFrom(project, 'audio', audioId);
	npc.dialogueSoundProfiles = (npc.dialogueSoundProfiles ?? []).filter((p) => p.id !== profileId);
}
