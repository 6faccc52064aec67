// The game listens for keys on the whole window. Keys typed into a page field or an open modal
// dialog belong to them: the game neither reacts to such keys nor prevents their default.

const EDITABLE_TAGS = new Set(['INPUT', 'TEXTAREA', 'SELECT']);

/** Whether a key event is aimed at a field or a modal dialog rather than at the game. */
export function isAimedAtPageControl(event: Event): boolean {
	const target = event.target as Element | null;
	if (!target || typeof (target as Element).closest !== 'function') return false;
	if (EDITABLE_TAGS.has(target.tagName) || (target as HTMLElement).isContentEditable) return true;
	const dialog = target.closest('dialog');
	return !!dialog && dialog.matches(':modal');
}

type KeyHandler = (event: KeyboardEvent) => void;

/** The part of Phaser's keyboard manager that owns the window listeners. */
interface KeyboardListeners {
	target: EventTarget | null;
	onKeyDown?: KeyHandler;
	onKeyUp?: KeyHandler;
	startListeners(): void;
	stopListeners(): void;
}

function screen(manager: KeyboardListeners): void {
	const { target, onKeyDown, onKeyUp } = manager;
	if (!target || !onKeyDown || !onKeyUp) return;
	manager.stopListeners();
	manager.onKeyDown = (event) => {
		if (!isAimedAtPageControl(event)) onKeyDown(event);
	};
	manager.onKeyUp = (event) => {
		if (!isAimedAtPageControl(event)) onKeyUp(event);
	};
	target.addEventListener('keydown', manager.onKeyDown as EventListener, false);
	target.addEventListener('keyup', manager.onKeyUp as EventListener, false);
	(manager as unknown as { enabled: boolean }).enabled = true;
}

/** Screens the keyboard manager's listeners, whether it has started them yet or not. */
export function ignoreKeysAimedAtFields(keyboard: object): void {
	const manager = keyboard as KeyboardListeners;
	const start = manager.startListeners;
	manager.startListeners = function (this: KeyboardListeners) {
		start.call(this);
		screen(this);
	};
	if (manager.onKeyDown) screen(manager);
}
