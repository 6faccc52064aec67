// What the map view draws for the previews: a ghost per placed NPC, one more where the NPC of an
// open "Move NPC" stood before it, and where the player stands.
import type { AnimationSet, CharacterRecord, MapRecord, StoryDocument } from '../../../story/types';
import { isConditional, npcPositionAtAction, positionsAfterActions, type Direction, type NpcPreview, type PreviewPositions } from './preview-positions';
import type { PreviewActionContext } from './preview-stores';

export const BEFORE_MOVE_ALPHA = 0.5;

export interface Ghost {
	id: string;
	x: number;
	y: number;
	animationSet: AnimationSet;
	alpha: number;
	faceDirection?: Direction;
}

export interface GhostPlan {
	ghosts: Ghost[];
	player: { x: number; y: number; faceDirection: Direction };
}

function ghostOf(id: string, entry: NpcPreview | undefined, characters: readonly CharacterRecord[], alpha: number): Ghost | null {
	if (!entry?.characterId || entry.x === undefined || entry.y === undefined) return null;
	const character = characters.find((c) => c.id === entry.characterId);
	if (!character) return null;
	return { id, x: entry.x, y: entry.y, animationSet: character.animationSet, alpha, faceDirection: entry.faceDirection };
}

/** The ghosts of the scene's map as the story has it now (the scene's own copy when the story lacks it). */
export function ghostPlan(story: StoryDocument, sceneMap: MapRecord, positions: PreviewPositions | null, context: PreviewActionContext | null): GhostPlan {
	const map = story.maps?.find((m) => m.id === sceneMap.id) ?? sceneMap;
	const onStart = map.initialActions ?? [];
	const events = map.storyEvents ?? [];
	const characters = story.characters ?? [];
	const shown = positions ?? positionsAfterActions(onStart, events);
	const ghosts = Object.entries(shown.npcs)
		.map(([id, entry]) => ghostOf(id, entry, characters, 1))
		.filter((g): g is Ghost => g !== null);
	const action = context?.action;
	const npcId = action?.inGameCharacterId;
	if (action && !isConditional(action) && action.type === 'moveNpcAction' && typeof npcId === 'string' && npcId) {
		const before = npcPositionAtAction(context.breadcrumbPath, onStart, events, action.id, context.conditionalId, npcId);
		const ghost = ghostOf(npcId, before, characters, BEFORE_MOVE_ALPHA);
		if (ghost) ghosts.push(ghost);
	}
	const player = shown.player;
	return { ghosts, player: { x: player?.x ?? 0, y: player?.y ?? 0, faceDirection: player?.faceDirection ?? 'down' } };
}
