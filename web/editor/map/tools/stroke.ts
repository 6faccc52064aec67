// A stroke being drawn: its commands run at once and redraw as they go, the map is written back
// once when it ends, and it becomes one undo step.
import { CompositeCommand } from '../commands/composite';
import { strokePort, type Command, type MapEditPort } from '../edit-port';
import type { ToolContext } from '../map-tool';

export class Stroke {
	private readonly command: CompositeCommand;
	private readonly writes: { port: MapEditPort; end(): void };

	constructor(private readonly context: ToolContext) {
		this.command = new CompositeCommand(context.port);
		this.writes = strokePort(context.port);
	}

	/** The port the stroke's commands are built with. */
	get port(): MapEditPort {
		return this.writes.port;
	}

	run(command: Command): void {
		command.execute();
		this.command.add(command);
	}

	/** Writes the map back and records the stroke; its parts already ran. */
	commit(): void {
		this.writes.end();
		this.context.commands.commit(this.command);
	}

	/** Writes the map back without recording the stroke. */
	drop(): void {
		this.writes.end();
	}
}
