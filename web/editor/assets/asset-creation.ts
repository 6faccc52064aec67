// How an asset picker asks for a new asset: whoever mounts the creation wizards installs a creator
// here; while none is installed the pickers offer no create button.
import { writable } from 'svelte/store';
import type { AnimationSet } from '../../story/types';
import type { AssetKind } from './asset-picker-options';

export interface CreatedAnimations {
	ids: string[];
	/** Role to animation id, when a whole set was created. */
	animationSet: Partial<AnimationSet> | null;
}

export interface AssetCreationRequest {
	kind: Exclude<AssetKind, 'player'>;
	/** Animations and audio created hidden (owned by one character, not shown in the library). */
	hidden: boolean;
	/** The animation wizard's role column. */
	showAnimationRoles: boolean;
	/** Whether a new tileset, autotile or map object restarts the running game (the library keeps it running). */
	restartOnCreate?: boolean;
	/** Called with the new asset's id, after `onCreatedAll` when the wizard reports that too. */
	oncreated(id: string): void;
	onCreatedAll?(created: CreatedAnimations): void;
}

export type AssetCreator = (request: AssetCreationRequest) => void;

export const assetCreator = writable<AssetCreator | null>(null);
