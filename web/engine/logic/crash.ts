// What the crash dialog is told about an error of a running game. Plain text only: the message
// comes from anywhere (a story's plugin, a failed file) and is never markup.

const IGNORED = 'ResizeObserver loop';

/** Browser layout notices that reach the error event but are no crash. */
export const isIgnoredError = (message: string) => message.includes(IGNORED);

/** The text of a rejection: its message, else the reason as text, else a fixed default. */
export function rejectionMessage(reason: unknown): string {
	const message = (reason as { message?: unknown } | null | undefined)?.message;
	if (typeof message === 'string' && message !== '') return message;
	if (reason !== undefined && reason !== null && String(reason) !== '') return String(reason);
	return 'Unhandled error.';
}

export const crashText = (message: string) => `An unexpected error occurred in the game.\n${message}`;
