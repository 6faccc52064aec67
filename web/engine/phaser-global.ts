// phaser3-rex-plugins read `Phaser` as a global when their modules load; import this module
// before any of them.
import * as Phaser from 'phaser';

const scope = globalThis as { Phaser?: typeof Phaser };
scope.Phaser ??= Phaser;
