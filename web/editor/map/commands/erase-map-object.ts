// A placed map object removed; undo puts it back at the end of the list.
import type { MapObjectPlacement } from '../../../story/types';
import type { Command, MapEditPort } from '../edit-port';

const copyPlacement = (placement: MapObjectPlacement): MapObjectPlacement => ({ ...placement, position: { ...placement.position } });

export class EraseMapObjectCommand implements Command {
	private readonly copy: MapObjectPlacement | null;

	constructor(
		private readonly port: MapEditPort,
		private readonly placementId: string
	) {
		const placement = port.map.mapObjects?.find((candidate) => candidate.id === placementId);
		this.copy = placement ? copyPlacement(placement) : null;
	}

	execute(): void {
		if (!this.copy) return;
		const map = this.port.map;
		map.mapObjects = (map.mapObjects ?? []).filter((placement) => placement.id !== this.placementId);
		this.port.removeMapObjectSprite(this.placementId);
		this.port.writeBack();
	}

	undo(): void {
		if (!this.copy) return;
		const map = this.port.map;
		map.mapObjects = [...(map.mapObjects ?? []), copyPlacement(this.copy)];
		this.port.addMapObjectSprite(copyPlacement(this.copy));
		this.port.writeBack();
	}
}

export { copyPlacement };
