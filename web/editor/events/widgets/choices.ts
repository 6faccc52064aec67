// Choices of a choices action and the hidden events they own.
import { getAllActions } from '../../../story/defaults';
import type { ChoiceOption } from '../../../engine/overlays/choices';
import type { ActionEntry, MapRecord } from '../../../story/types';

export type { ChoiceOption };

export const choiceList = (value: unknown): ChoiceOption[] =>
	Array.isArray(value) ? value.filter((c): c is ChoiceOption => typeof c === 'object' && c !== null && typeof c.choiceId === 'string') : [];

/** Whether a choices action of the map other than `actionId` still names the event. */
export function eventNamedElsewhere(map: MapRecord | undefined, storyEventId: string, actionId: string): boolean {
	if (!map) return false;
	return getAllActions(map).some(
		(entry) =>
			'type' in entry &&
			entry.type === 'choicesAction' &&
			entry.id !== actionId &&
			choiceList((entry as ActionEntry).choices).some((choice) => choice.storyEventId === storyEventId)
	);
}
