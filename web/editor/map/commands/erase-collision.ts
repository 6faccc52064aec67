// A collision rectangle removed; undo puts it back at the end of the list.
import type { MapCollisionRecord } from '../../../story/types';
import type { Command, MapEditPort } from '../edit-port';

export class EraseCollisionCommand implements Command {
	private readonly copy: MapCollisionRecord | null;

	constructor(
		private readonly port: MapEditPort,
		private readonly inGameId: string
	) {
		const record = port.map.mapCollisions?.find((candidate) => candidate.inGameId === inGameId);
		this.copy = record ? { ...record } : null;
	}

	execute(): void {
		if (!this.copy) return;
		const map = this.port.map;
		map.mapCollisions = (map.mapCollisions ?? []).filter((record) => record.inGameId !== this.inGameId);
		this.port.removeCollisionRect(this.inGameId);
		this.port.writeBack();
	}

	undo(): void {
		if (!this.copy) return;
		const map = this.port.map;
		map.mapCollisions = [...(map.mapCollisions ?? []), { ...this.copy }];
		this.port.addCollisionRect({ ...this.copy });
		this.port.writeBack();
	}
}
