// A collision rectangle moved or resized.
import type { MapCollisionRecord } from '../../../story/types';
import type { Bounds } from '../collision-handles';
import type { Command, MapEditPort } from '../edit-port';

export class MoveCollisionCommand implements Command {
	private previous: Bounds | null = null;

	constructor(
		private readonly port: MapEditPort,
		private readonly inGameId: string,
		private readonly rect: Bounds
	) {}

	private record(): MapCollisionRecord | undefined {
		return this.port.map.mapCollisions?.find((record) => record.inGameId === this.inGameId);
	}

	execute(): void {
		const record = this.record();
		if (!record) return;
		this.previous = { x: record.x, y: record.y, width: record.width, height: record.height };
		this.place(record, this.rect);
	}

	undo(): void {
		const record = this.record();
		if (!record || !this.previous) return;
		this.place(record, this.previous);
	}

	private place(record: MapCollisionRecord, rect: Bounds): void {
		Object.assign(record, { x: rect.x, y: rect.y, width: rect.width, height: rect.height });
		this.port.writeBack();
		this.port.updateCollisionRect({ ...record });
	}
}
