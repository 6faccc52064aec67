// Always running and added last, so it is drawn above every map; the fade action leaves it out.
import * as Phaser from 'phaser';

import { UI_SCENE } from '../scene-keys';

export { UI_SCENE };

export class UIScene extends Phaser.Scene {
	constructor() {
		super({ key: UI_SCENE });
	}
}
