// The pictures bundled with the engine, as URLs the loader can fetch.
import fallbackDown from './builtin/actor-fallback-down.png';
import fallbackIdle from './builtin/actor-fallback-idle.png';
import fallbackLeft from './builtin/actor-fallback-left.png';
import fallbackRight from './builtin/actor-fallback-right.png';
import fallbackUp from './builtin/actor-fallback-up.png';
import indicator from './builtin/dialogue-indicator.png';
import fallbackTerrain from './builtin/fallback-terrain.png';
import placeholder from './builtin/image-placeholder.png';
import type { BuiltinImages } from './logic/loader-plan';

export const builtinImages: BuiltinImages = {
	indicator,
	placeholder,
	fallbackTerrain,
	fallbackAnimations: {
		'actor-fallback-idle': fallbackIdle,
		'actor-fallback-right': fallbackRight,
		'actor-fallback-up': fallbackUp,
		'actor-fallback-down': fallbackDown,
		'actor-fallback-left': fallbackLeft
	}
};
