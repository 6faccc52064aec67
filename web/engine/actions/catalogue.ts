// The built-in actions, registered once in catalogue order when the engine loads.
import { registerAction } from './definitions';
import { addStoryEventAction, removeStoryEventAction, setVariableAction, stopEventAction, waitTimerAction } from './flow';

for (const definition of [addStoryEventAction, removeStoryEventAction, setVariableAction, waitTimerAction, stopEventAction])
	registerAction(definition);
