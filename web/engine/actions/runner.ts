// Plays a map scene's action lists: one entry after another, each to its end.
import { writable } from 'svelte/store';
import { isConditional } from '../../story/defaults';
import type { ActionEntry, ActionListEntry, ConditionalEntry } from '../../story/types';
import { getActionDefinition, type ActionContext, type ActionResult } from './definitions';
import { isPluginActionType, pluginRegistry } from './plugins';
import { evaluateConditional, type GameVariables } from './variables';

/** True while any runner plays an outermost list. */
export const actionsRunning = writable(false);

export const LIST_START_DELAY_MS = 200;
export const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The running game as the runner sees it. */
export interface RunnerGame {
	variables?: GameVariables;
	isPaused?: boolean;
	events?: { once(event: 'resume', callback: () => void): unknown };
}

export interface RunnerScene {
	player?: unknown;
}

export interface RunnerEnvironment {
	game(): RunnerGame | null | undefined;
	/** Told whenever the runner stops its lists. */
	onStop(): void;
}

export class StoryRunner {
	actionDepth = 0;
	runningActions = false;
	stoppingActions = false;
	/** How many times the lists were stopped. */
	private stops = 0;

	constructor(
		readonly scene: RunnerScene,
		private readonly environment: RunnerEnvironment
	) {}

	get isRunningActions(): boolean {
		return this.runningActions && !this.stoppingActions;
	}

	async playActions(actions: readonly ActionListEntry[]): Promise<void> {
		const stopsBefore = this.stops;
		await sleep(LIST_START_DELAY_MS);
		// Stopped while waiting to start (its scene restarted or ended): the list never begins.
		if (this.stops !== stopsBefore) return;
		this.actionDepth++;
		if (this.actionDepth === 1) {
			this.stoppingActions = false;
			this.runningActions = true;
			actionsRunning.set(true);
		}
		try {
			for (const entry of actions ?? []) {
				if (this.stoppingActions) return;
				await this.whilePaused();
				try {
					if (isConditional(entry)) {
						if (this.evaluateConditional(entry)) await this.playActions(entry.actions ?? []);
						if (this.stoppingActions) return;
						continue;
					}
					if (typeof entry !== 'object' || entry === null) throw new TypeError(`Not an action: ${String(entry)}`);
					const result = await this.playAction(entry as ActionEntry);
					if (result.stopEvent === true) {
						this.stoppingActions = true;
						return;
					}
					if (this.stoppingActions) return;
				} catch (error) {
					console.warn('Action error occurred:', error);
				}
			}
		} finally {
			this.actionDepth--;
			if (this.actionDepth === 0) {
				this.runningActions = false;
				actionsRunning.set(false);
			}
		}
	}

	playAction(entry: ActionEntry): Promise<ActionResult> {
		console.log('Playing action:', entry.name);
		const stopsBefore = this.stops;
		// An action still under way when its run was stopped may fail against a scene that is gone;
		// that failure is the stop's, not the story's.
		const failed = (...details: unknown[]) => {
			if (this.stops === stopsBefore) console.error(...details);
		};
		return new Promise<ActionResult>((resolve) => {
			let ended = false;
			const end = (result?: ActionResult) => {
				if (ended) return;
				ended = true;
				resolve(result ?? {});
			};
			const context: ActionContext = {
				game: this.environment.game(),
				scene: this.scene,
				player: this.scene.player,
				endAction: end,
				stopped: () => this.stops !== stopsBefore
			};
			try {
				if (isPluginActionType(entry.type)) {
					const registered = pluginRegistry.getAction(entry.type);
					if (!registered) {
						console.warn('No plugin action handler found for:', entry.type);
						return end();
					}
					const params = (entry.pluginParams as Record<string, unknown> | undefined) ?? {};
					Promise.resolve()
						.then(() => registered.actionDef.execute(params, context))
						.catch((error) => {
							failed(`Plugin action error [${entry.type}]:`, error);
							end();
						});
					return;
				}
				const definition = getActionDefinition(entry.type);
				if (!definition) {
					console.warn('No handler found for action type:', entry.type);
					return end();
				}
				const running = definition.execute(entry, context);
				if (running && typeof (running as Promise<void>).catch === 'function')
					(running as Promise<void>).catch((error) => {
						failed('Could not play action:', entry, error);
						end();
					});
			} catch (error) {
				console.error('Could not play action:', entry, error);
				end();
			}
		});
	}

	evaluateConditional(conditional: ConditionalEntry): boolean {
		return evaluateConditional(conditional, this.environment.game()?.variables);
	}

	stopActions(): void {
		this.stops += 1;
		this.stoppingActions = true;
		actionsRunning.set(false);
		this.environment.onStop();
	}

	private async whilePaused(): Promise<void> {
		const game = this.environment.game();
		if (!game?.isPaused || !game.events) return;
		await new Promise<void>((resolve) => game.events!.once('resume', () => resolve()));
	}
}
