// The game framework as the exported game uses it, built from the framework's own modules: its
// core, the WebGL renderer, Arcade physics, tile maps, sound, the keyboard and the game objects the
// engine draws; no tweens, gamepads or canvas renderer.
// Requiring a factory or creator module is what registers it with `scene.add` / `scene.make`.
import CONST from 'phaser/src/const.js';
import Animations from 'phaser/src/animations/index.js';
import BlendModes from 'phaser/src/renderer/BlendModes.js';
import Cache from 'phaser/src/cache/index.js';
import Cameras2D from 'phaser/src/cameras/2d/index.js';
import Core from 'phaser/src/core/index.js';
import Class from 'phaser/src/utils/Class.js';
import Data from 'phaser/src/data/index.js';
import Events from 'phaser/src/events/index.js';
import Game from 'phaser/src/core/Game.js';
import DisplayList from 'phaser/src/gameobjects/DisplayList.js';
import UpdateList from 'phaser/src/gameobjects/UpdateList.js';
import GameObjectCreator from 'phaser/src/gameobjects/GameObjectCreator.js';
import GameObjectFactory from 'phaser/src/gameobjects/GameObjectFactory.js';
import GameObjectEvents from 'phaser/src/gameobjects/events/index.js';
import Components from 'phaser/src/gameobjects/components/index.js';
import GameObject from 'phaser/src/gameobjects/GameObject.js';
import Graphics from 'phaser/src/gameobjects/graphics/Graphics.js';
import 'phaser/src/gameobjects/graphics/GraphicsFactory.js';
import 'phaser/src/gameobjects/graphics/GraphicsCreator.js';
import Image from 'phaser/src/gameobjects/image/Image.js';
import 'phaser/src/gameobjects/image/ImageFactory.js';
import 'phaser/src/gameobjects/image/ImageCreator.js';
import Rectangle from 'phaser/src/gameobjects/shape/rectangle/Rectangle.js';
import 'phaser/src/gameobjects/shape/rectangle/RectangleFactory.js';
import RenderTexture from 'phaser/src/gameobjects/rendertexture/RenderTexture.js';
import 'phaser/src/gameobjects/rendertexture/RenderTextureFactory.js';
import 'phaser/src/gameobjects/rendertexture/RenderTextureCreator.js';
import Sprite from 'phaser/src/gameobjects/sprite/Sprite.js';
import 'phaser/src/gameobjects/sprite/SpriteFactory.js';
import 'phaser/src/gameobjects/sprite/SpriteCreator.js';
import InputEvents from 'phaser/src/input/events/index.js';
import InputPlugin from 'phaser/src/input/InputPlugin.js';
import Keyboard from 'phaser/src/input/keyboard/index.js';
import File from 'phaser/src/loader/File.js';
import LoaderEvents from 'phaser/src/loader/events/index.js';
import LoaderPlugin from 'phaser/src/loader/LoaderPlugin.js';
import AudioFile from 'phaser/src/loader/filetypes/AudioFile.js';
import ImageFile from 'phaser/src/loader/filetypes/ImageFile.js';
import SpriteSheetFile from 'phaser/src/loader/filetypes/SpriteSheetFile.js';
import MathVector2 from 'phaser/src/math/Vector2.js';
import Arcade from 'phaser/src/physics/arcade/index.js';
import Plugins from 'phaser/src/plugins/index.js';
import Renderer from 'phaser/src/renderer/index.js';
import Scale from 'phaser/src/scale/index.js';
import ScaleModes from 'phaser/src/renderer/ScaleModes.js';
import Scene from 'phaser/src/scene/Scene.js';
import Scenes from 'phaser/src/scene/index.js';
import Sound from 'phaser/src/sound/index.js';
import Structs from 'phaser/src/structs/index.js';
import Textures from 'phaser/src/textures/index.js';
import Tilemaps from 'phaser/src/tilemaps/index.js';
import Time from 'phaser/src/time/index.js';

export const { AUTO, CANVAS, HEADLESS, WEBGL, VERSION, LEFT, RIGHT, UP, DOWN, NONE, FOREVER } = CONST;

export {
	Animations,
	BlendModes,
	Cache,
	Class,
	Core,
	Data,
	Events,
	Game,
	Plugins,
	Renderer,
	Scale,
	ScaleModes,
	Scene,
	Scenes,
	Sound,
	Structs,
	Textures,
	Tilemaps,
	Time
};
export const Cameras = { Scene2D: Cameras2D };
export const GameObjects = {
	DisplayList,
	UpdateList,
	GameObjectCreator,
	GameObjectFactory,
	Events: GameObjectEvents,
	Components,
	GameObject,
	Graphics,
	Image,
	Rectangle,
	RenderTexture,
	Sprite
};
export const Input = { Events: InputEvents, InputPlugin, Keyboard };
export const Loader = { Events: LoaderEvents, File, LoaderPlugin, FileTypes: { AudioFile, ImageFile, SpriteSheetFile } };
export const Math = { Vector2: MathVector2 };
export const Physics = { Arcade };
