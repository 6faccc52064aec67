// A map object placed on the map.
import { makeId } from '../../../story/ids';
import type { MapObjectPlacement, Point } from '../../../story/types';
import type { Command, MapEditPort } from '../edit-port';
import { copyPlacement } from './erase-map-object';

export class PlaceMapObjectCommand implements Command {
	readonly placement: MapObjectPlacement;

	constructor(
		private readonly port: MapEditPort,
		position: Point,
		mapObjectId: string
	) {
		const taken = (port.map.mapObjects ?? []).map((placement) => placement.id);
		this.placement = { id: makeId('placement', taken), mapObjectId, position: { x: position.x, y: position.y } };
	}

	execute(): void {
		const map = this.port.map;
		// A map saved without placements gets its list here rather than losing the object.
		map.mapObjects = [...(map.mapObjects ?? []), copyPlacement(this.placement)];
		this.port.addMapObjectSprite(copyPlacement(this.placement));
		this.port.writeBack();
	}

	undo(): void {
		const map = this.port.map;
		map.mapObjects = (map.mapObjects ?? []).filter((placement) => placement.id !== this.placement.id);
		this.port.removeMapObjectSprite(this.placement.id);
		this.port.writeBack();
	}
}
