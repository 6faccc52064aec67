// Modal dialogs sit in the browser's top layer: whatever must show or act above them (toasts,
// popovers, paste targets) asks here where the open dialogs are.

function isModal(dialog: Element): boolean {
	try {
		return dialog.matches(':modal');
	} catch {
		return true;
	}
}

/** Open modal dialogs, in document order. */
export function openModalDialogs(doc: Document): HTMLDialogElement[] {
	return [...doc.querySelectorAll<HTMLDialogElement>('dialog[open]')].filter(isModal);
}

export function isInsideOpenModal(node: EventTarget | null): boolean {
	const element = node instanceof Element ? node : node instanceof Node ? node.parentElement : null;
	const dialog = element?.closest('dialog[open]');
	return dialog != null && isModal(dialog);
}

/** Where the toast host belongs: the open dialog holding the focus, else the last open one, else the body. */
export function toastParent(doc: Document): HTMLElement {
	const dialogs = [...doc.querySelectorAll<HTMLDialogElement>('dialog[open]')];
	const focused = doc.activeElement;
	return dialogs.find((dialog) => focused !== null && dialog.contains(focused)) ?? dialogs.at(-1) ?? doc.body;
}

function isShown(element: HTMLElement): boolean {
	// A closed dialog may still take up layout (hidden by visibility or opacity only).
	const closedDialog = element.closest('dialog:not([open])');
	if (closedDialog) return false;
	if (typeof element.checkVisibility === 'function')
		return element.checkVisibility({ visibilityProperty: true });
	return element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
}

/** A drop zone takes a pasted file when it is shown and, while a modal dialog is open, sits inside one. */
export function takesPaste(zone: HTMLElement): boolean {
	if (!zone.isConnected || !isShown(zone)) return false;
	const dialogs = openModalDialogs(zone.ownerDocument);
	return dialogs.length === 0 || dialogs.some((dialog) => dialog.contains(zone));
}
