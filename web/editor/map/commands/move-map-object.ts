// A placed map object dragged to a new position.
import type { Point } from '../../../story/types';
import type { Command, MapEditPort } from '../edit-port';

export class MoveMapObjectCommand implements Command {
	private previous: Point | null = null;

	constructor(
		private readonly port: MapEditPort,
		private readonly position: Point,
		private readonly placementId: string
	) {}

	private placement() {
		return this.port.map.mapObjects?.find((placement) => placement.id === this.placementId);
	}

	execute(): void {
		const placement = this.placement();
		if (!placement?.position) return;
		this.previous = { ...placement.position };
		this.moveTo(placement, this.position);
	}

	undo(): void {
		const placement = this.placement();
		if (!placement?.position || !this.previous) return;
		this.moveTo(placement, this.previous);
	}

	private moveTo(placement: { position: Point }, position: Point): void {
		placement.position = { x: position.x, y: position.y };
		this.port.writeBack();
		this.port.moveMapObjectSprite(this.placementId, { ...position });
	}
}
