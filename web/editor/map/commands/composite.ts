// A stroke: its parts run as the pointer moves; undo and redo replay them with one redraw per layer
// and one write of the story.
import type { Command, MapEditPort } from '../edit-port';

export class CompositeCommand implements Command {
	readonly commands: Command[] = [];

	constructor(private readonly port: MapEditPort) {}

	add(command: Command): void {
		this.commands.push(command);
	}

	execute(): void {
		this.port.batch(() => {
			for (const command of this.commands) command.execute();
		});
	}

	undo(): void {
		this.port.batch(() => {
			for (let i = this.commands.length - 1; i >= 0; i--) this.commands[i].undo();
		});
	}
}
