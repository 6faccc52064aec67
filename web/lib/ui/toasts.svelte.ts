// App-wide notifications; one store for the page, shown by `ToastHost`.

export interface ToastAction {
	label: string;
	onClick: () => void;
}

export interface Toast {
	id: string;
	message: string;
	/** Milliseconds; 7000 when absent. */
	duration?: number;
	actions?: ToastAction[];
}

export const DEFAULT_TOAST_MS = 7000;

export class ToastStore {
	/** In the order added. */
	toasts = $state.raw<Toast[]>([]);

	add(toast: Omit<Toast, 'id'>): string {
		const id = crypto.randomUUID();
		this.toasts = [...this.toasts, { ...toast, id }];
		return id;
	}

	remove(id: string): void {
		if (this.toasts.some((toast) => toast.id === id)) this.toasts = this.toasts.filter((toast) => toast.id !== id);
	}
}

export const toastStore = new ToastStore();
