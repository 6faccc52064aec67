// A collision rectangle drawn on the map.
import { makeId } from '../../../story/ids';
import type { MapCollisionRecord } from '../../../story/types';
import type { Bounds } from '../collision-handles';
import type { Command, MapEditPort } from '../edit-port';

export class AddCollisionCommand implements Command {
	readonly record: MapCollisionRecord;

	constructor(
		private readonly port: MapEditPort,
		rect: Bounds
	) {
		const taken = (port.map.mapCollisions ?? []).map((record) => record.inGameId);
		this.record = { inGameId: makeId('collision', taken), x: rect.x, y: rect.y, width: rect.width, height: rect.height };
	}

	execute(): void {
		const map = this.port.map;
		map.mapCollisions = [...(map.mapCollisions ?? []), { ...this.record }];
		this.port.addCollisionRect({ ...this.record });
		this.port.writeBack();
	}

	undo(): void {
		const map = this.port.map;
		map.mapCollisions = (map.mapCollisions ?? []).filter((record) => record.inGameId !== this.record.inGameId);
		this.port.removeCollisionRect(this.record.inGameId);
		this.port.writeBack();
	}
}
