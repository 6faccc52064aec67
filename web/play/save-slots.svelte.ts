// The save and load panel's state: the slots of the running story, newest first, names typed into
// them, and one busy flag that lets a single save, load or delete run at a time.
import type { SaveRecord, SaveSlotSummary } from '$engine/logic/save-record';
import type { SaveSlotStorage } from '$engine/saves/slot-storage';

export const LOAD_REFUSED = 'This save could not be loaded.';

export interface SaveSlotsServices {
	storage: () => SaveSlotStorage;
	buildRecord: (slotId: string, label: string) => Promise<SaveRecord>;
	loadGame: (slotId: string) => Promise<boolean>;
	canSave: () => boolean;
	now?: () => Date;
	newSlotId?: () => string;
}

export function newSlotId(): string {
	if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return `slot-${crypto.randomUUID()}`;
	const random = Array.from({ length: 8 }, () => Math.floor(Math.random() * 36).toString(36)).join('');
	return `slot-${Date.now()}-${random}`;
}

const messageOf = (error: unknown) => (error instanceof Error && error.message ? error.message : String(error));

export class SaveSlots {
	slots = $state<SaveSlotSummary[]>([]);
	typedNames = $state<Record<string, string>>({});
	newName = $state('');
	busy = $state(false);
	error = $state('');

	constructor(private readonly services: SaveSlotsServices) {}

	// A moment read once for a label, never watched.
	// eslint-disable-next-line svelte/prefer-svelte-reactivity
	private now = () => this.services.now?.() ?? new Date();

	effectiveLabel(slot: SaveSlotSummary): string {
		const label = (this.typedNames[slot.slotId] || slot.label || `Save ${slot.slotId}`).trim();
		return label || `Save ${slot.slotId}`;
	}

	async refresh(): Promise<void> {
		try {
			this.apply(await this.services.storage().listSlots());
		} catch (error) {
			console.error('Could not list saves:', error);
			this.error = messageOf(error);
		}
	}

	private apply(list: SaveSlotSummary[]): void {
		const sorted = [...list].sort((a, b) => b.timestamp - a.timestamp);
		const typed: Record<string, string> = {};
		for (const slot of sorted) typed[slot.slotId] = this.typedNames[slot.slotId] || slot.label;
		this.slots = sorted;
		this.typedNames = typed;
	}

	/** Runs one slot operation unless another is running; failures are logged and shown. */
	private async exclusive(what: string, operation: () => Promise<void>): Promise<void> {
		if (this.busy) return;
		this.busy = true;
		this.error = '';
		try {
			await operation();
		} catch (error) {
			console.error(`${what} failed:`, error);
			this.error = messageOf(error);
		} finally {
			this.busy = false;
		}
	}

	private saveInto(slotId: string, label: string): Promise<boolean> {
		let saved = false;
		if (this.busy || !this.services.canSave()) return Promise.resolve(false);
		return this.exclusive('Save', async () => {
			const storage = this.services.storage();
			await storage.save(slotId, await this.services.buildRecord(slotId, label));
			saved = true;
			this.apply(await storage.listSlots());
		}).then(() => saved);
	}

	async create(): Promise<void> {
		const label = this.newName.trim() || `Save ${this.now().toLocaleString()}`;
		if (await this.saveInto((this.services.newSlotId ?? newSlotId)(), label)) this.newName = '';
	}

	async overwrite(slot: SaveSlotSummary): Promise<void> {
		await this.saveInto(slot.slotId, this.effectiveLabel(slot));
	}

	/** True when the game now runs from the slot. */
	async load(slotId: string): Promise<boolean> {
		let loaded = false;
		await this.exclusive('Load', async () => {
			loaded = await this.services.loadGame(slotId);
			if (!loaded) this.error = LOAD_REFUSED;
		});
		return loaded;
	}

	async remove(slotId: string): Promise<void> {
		await this.exclusive('Delete', async () => {
			const storage = this.services.storage();
			await storage.delete(slotId);
			const typed = { ...this.typedNames };
			delete typed[slotId];
			this.typedNames = typed;
			this.apply(await storage.listSlots());
		});
	}
}
