// Which creation wizard is open and who asked for it; `AssetWizards` shows it.
import type { CreateWizards } from '../map/panel/panel-context';
import type { AssetCreationRequest } from './asset-creation';

export type WizardRequest =
	| { from: 'map'; kind: keyof CreateWizards; oncreated: (id: string) => void }
	| { from: 'picker'; kind: AssetCreationRequest['kind']; request: AssetCreationRequest };

let current = $state<WizardRequest | null>(null);

export const wizardRequests = {
	get current() {
		return current;
	},
	open(next: WizardRequest) {
		current = next;
	},
	close() {
		current = null;
	}
};

/** The map editor panel's "+ Create" buttons. */
export const mapWizards: CreateWizards = {
	tileset: (oncreated) => wizardRequests.open({ from: 'map', kind: 'tileset', oncreated }),
	autotile: (oncreated) => wizardRequests.open({ from: 'map', kind: 'autotile', oncreated }),
	mapObject: (oncreated) => wizardRequests.open({ from: 'map', kind: 'mapObject', oncreated })
};
