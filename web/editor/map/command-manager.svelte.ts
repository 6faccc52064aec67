// The undo history of one run of a map scene: unlimited, never merged, gone with the scene.
import type { Command } from './edit-port';

export class CommandManager {
	undoStack: Command[] = [];
	redoStack: Command[] = [];
	readonly state = $state({ canUndo: false, canRedo: false });

	/** Records a command whose change has already been made. */
	commit(command: Command): void {
		this.undoStack.push(command);
		this.redoStack = [];
		this.setCanUndoRedo();
	}

	execute(command: Command): void {
		command.execute();
	}

	commitAndExecute(command: Command): void {
		this.commit(command);
		command.execute();
	}

	undo(): void {
		const command = this.undoStack.pop();
		if (!command) return;
		command.undo();
		this.redoStack.push(command);
		this.setCanUndoRedo();
	}

	redo(): void {
		const command = this.redoStack.pop();
		if (!command) return;
		command.execute();
		this.undoStack.push(command);
		this.setCanUndoRedo();
	}

	setCanUndoRedo(): void {
		this.state.canUndo = this.undoStack.length > 0;
		this.state.canRedo = this.redoStack.length > 0;
	}
}
