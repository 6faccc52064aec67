// Which dialogue or choices layout a box uses: the one asked for, else the story's default, else
// the first, else a fresh one. The game and the layout editors choose alike.
import { createChoicesLayout, createDialogueLayout } from '../../story/defaults';
import type { ChoicesLayout, DialogueLayout, GameUiSettings } from '../../story/types';

export function chooseLayout<T extends { id: string }>(layouts: readonly T[] | undefined, wantedId: string | null | undefined, fresh: () => T): T {
	const list = Array.isArray(layouts) ? layouts : [];
	return (wantedId ? list.find((layout) => layout?.id === wantedId) : undefined) ?? list[0] ?? fresh();
}

export const dialogueLayoutFor = (gameUI: Partial<GameUiSettings> | undefined, layoutId?: string | null): DialogueLayout =>
	chooseLayout(gameUI?.dialogLayouts, layoutId || gameUI?.defaultDialogLayoutId, () => createDialogueLayout('dialogue-layout-1', 'Dialogue layout'));

export const choicesLayoutFor = (gameUI: Partial<GameUiSettings> | undefined, layoutId?: string | null): ChoicesLayout =>
	chooseLayout(gameUI?.choiceLayouts, layoutId || gameUI?.defaultChoiceLayoutId, () => createChoicesLayout('choice-layout-1', 'Choices layout'));
