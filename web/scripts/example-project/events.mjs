// What happens in Mirefield: the opening actions and story events of both maps, with their
// dialogue. The quest is one number, `quest-stage`: 0 not asked yet, 1 looking for a glow-moth,
// 2 carrying one, 3 the lantern is lit. Blocks that test it are ordered so that a block which
// raises the stage never falls through into the block of the next stage in the same run.
import { action, script, when } from './actions.mjs';
import { cellCentre, FEN, VILLAGE } from './maps.mjs';

/** @typedef {import('../../story/types').ActionListEntry} ActionListEntry */
/** @typedef {import('../../story/types').StoryEventRecord} StoryEventRecord */
/** @typedef {import('./actions.mjs').IdMaker} IdMaker */

export const QUEST = 'quest-stage';
const SEDGE = 'sedge-in-square';
const PIM = 'pim-on-island';

const WREN = ['@portrait player smile', '@dialogue_sound player voice'];
const WREN_SURPRISED = ['@portrait player surprised', '@dialogue_sound player voice'];
const SEDGE_SMILE = ['@portrait auntie_sedge smile', '@dialogue_sound auntie_sedge voice'];
const SEDGE_GRIN = ['@portrait auntie_sedge grin', '@dialogue_sound auntie_sedge voice'];
const PIM_GRIN = ['@portrait pim grin', '@dialogue_sound pim voice'];

/**
 * @param {IdMaker} ids
 * @param {string[]} lines
 */
const say = (ids, lines) => action(ids, 'dialogueAction', { dialogueSource: script(lines) });

/**
 * @param {IdMaker} ids
 * @param {number} stage
 */
const setStage = (ids, stage) => action(ids, 'setVariableAction', { variableId: QUEST, value: { type: 'constant', value: stage } });

/**
 * A zone the player walks into: a rectangle centred on (x, y).
 * @param {IdMaker} ids
 * @param {string} storyEventId
 * @param {{ x: number, y: number, width: number, height: number }} staticArea
 */
const touchZone = (ids, storyEventId, staticArea) =>
	action(ids, 'addStoryEventAction', {
		storyEventId,
		triggerType: 'touch',
		staticArea,
		removeConditionType: 'none',
		instanceId: ids.next()
	});

/**
 * A circle around a spawned NPC where the interact key starts a talk.
 * @param {IdMaker} ids
 * @param {string} storyEventId
 * @param {string} inMapNpcId
 */
const talkZone = (ids, storyEventId, inMapNpcId) =>
	action(ids, 'addStoryEventAction', {
		storyEventId,
		triggerType: 'interact',
		positionType: 'npc',
		npcArea: { inMapNpcId, xOffset: 0, yOffset: 0, radius: 20 },
		removeConditionType: 'none',
		instanceId: ids.next()
	});

/**
 * @param {IdMaker} ids
 * @param {string} inGameCharacterId
 * @param {string} animationId
 */
const playNpc = (ids, inGameCharacterId, animationId) =>
	action(ids, 'playNpcAnimationAction', { animation: { inGameCharacterId, animationId }, waitForCompletion: true });

/**
 * @param {IdMaker} ids
 * @returns {{ initialActions: ActionListEntry[], storyEvents: StoryEventRecord[] }}
 */
export function villageEvents(ids) {
	const initialActions = [
		action(ids, 'setBackgroundMusicAction', { audioId: 'mirefield-at-dusk' }),
		action(ids, 'movePlayerAction', { position: cellCentre(4, 6), faceDirection: 'down' }),
		action(ids, 'spawnNPCAction', { characterId: 'auntie-sedge', position: cellCentre(12, 8), inGameCharacterId: SEDGE }),
		talkZone(ids, 'talk-to-sedge', SEDGE),
		touchZone(ids, 'path-to-fen', { x: 23 * 16 + 8, y: 9 * 16 + 8, width: 16, height: 48 }),
		say(ids, [
			...WREN,
			'Wren: Dusk already. The frogs of Mirefield are tuning up for Lantern Night.',
			'Wren: And there is Auntie Sedge by the lantern posts, wearing her fussing face.',
			'',
			'(Walk with the arrow keys or WASD. Stand next to someone and press Z or Enter to talk.)'
		])
	];

	const askForHelp = [
		say(ids, [
			...SEDGE_GRIN,
			'Auntie Sedge: Wren! Just the pair of boots I was hoping for.',
			'',
			...SEDGE_SMILE,
			"Auntie Sedge: It's Lantern Night, and my old lantern won't take a match. It never has.",
			"Auntie Sedge: It wants a glow-moth's light. They dance over the cattails at the far end of the fen."
		]),
		action(ids, 'choicesAction', {
			text: 'Will you fetch a glow-moth for Auntie Sedge?',
			choices: [
				{ choiceId: ids.next(), text: "I'll go right now!", storyEventId: 'wren-agrees' },
				{ choiceId: ids.next(), text: 'Is the fen... squelchy?', storyEventId: 'wren-hesitates' }
			]
		})
	];

	const thanks = [
		say(ids, [
			...WREN,
			'Wren: Auntie! I found one. It followed my lantern all the way from the fen.',
			'',
			...SEDGE_GRIN,
			"Auntie Sedge: Oh, look at it glow! Let's open the little door... there. In you go, dear."
		]),
		action(ids, 'playSoundAction', { audioId: 'glow-chime' }),
		playNpc(ids, SEDGE, 'sedge-wave'),
		say(ids, [
			...SEDGE_SMILE,
			"Auntie Sedge: A glow-moth has lit Mirefield's first lantern every Lantern Night since my grandmother's grandmother.",
			'@wait 400',
			'Auntie Sedge: This year it was you. Thank you, Wren.'
		]),
		setStage(ids, 3)
	];

	/** @type {StoryEventRecord[]} */
	const storyEvents = [
		{
			id: 'talk-to-sedge',
			name: 'Talk to Auntie Sedge',
			actions: [
				when(ids, QUEST, '=', 3, [
					say(ids, [
						...SEDGE_SMILE,
						'Auntie Sedge: Listen to my old lantern hum! That little moth has made itself right at home.',
						'Auntie Sedge: Off you go, Wren. Supper is on the stove and the frogs want their audience.'
					])
				]),
				when(ids, QUEST, '=', 2, thanks),
				when(ids, QUEST, '=', 1, [
					say(ids, [
						...SEDGE_SMILE,
						'Auntie Sedge: The fen path starts past the signpost, east of the square.',
						'Auntie Sedge: Mind the boardwalk. Those planks are older than I am!'
					])
				]),
				when(ids, QUEST, '=', 0, askForHelp)
			]
		},
		{
			id: 'wren-agrees',
			name: 'Wren agrees',
			hidden: true,
			actions: [
				setStage(ids, 1),
				playNpc(ids, SEDGE, 'sedge-wave'),
				say(ids, [
					...SEDGE_GRIN,
					"Auntie Sedge: That's my brave bean! Keep your lantern low, glow-moths are shy of bright faces.",
					"Auntie Sedge: And if you see Pim out there counting frogs, tell him supper's at eight."
				])
			]
		},
		{
			id: 'wren-hesitates',
			name: 'Wren hesitates',
			hidden: true,
			actions: [
				say(ids, [
					...SEDGE_SMILE,
					"Auntie Sedge: Squelchy as a pudding, dear. That's half the fun.",
					'Auntie Sedge: Come back when your boots feel brave.'
				])
			]
		},
		{
			id: 'path-to-fen',
			name: 'Path to the fen',
			actions: [action(ids, 'changeActiveMapAction', { destination: { mapId: FEN.id, position: cellCentre(2, 9) } })]
		}
	];
	return { initialActions, storyEvents };
}

/**
 * @param {IdMaker} ids
 * @returns {{ initialActions: ActionListEntry[], storyEvents: StoryEventRecord[] }}
 */
export function fenEvents(ids) {
	const patrol = () =>
		action(ids, 'setNpcMovementRouteAction', {
			inGameCharacterId: PIM,
			path: [cellCentre(14, 8), cellCentre(18, 8), cellCentre(17, 10), cellCentre(15, 10)],
			speedMultiplier: 0.5
		});

	const initialActions = [
		action(ids, 'spawnNPCAction', { characterId: 'pim', position: cellCentre(16, 8), inGameCharacterId: PIM, faceDirection: 'left' }),
		talkZone(ids, 'talk-to-pim', PIM),
		touchZone(ids, 'path-to-village', { x: 8, y: 9 * 16 + 8, width: 16, height: 48 }),
		touchZone(ids, 'glow-moth-reeds', { x: 256, y: 16, width: 64, height: 32 }),
		patrol(),
		say(ids, [...WREN, 'Wren: So this is the fen at dusk. It smells of rain and wet peppermint.'])
	];

	/** @type {StoryEventRecord[]} */
	const storyEvents = [
		{
			id: 'talk-to-pim',
			name: 'Talk to Pim',
			actions: [
				action(ids, 'setNpcMovementRouteAction', { inGameCharacterId: PIM, mode: 'stop' }),
				say(ids, [
					...PIM_GRIN,
					"Pim: Shh! Forty-one... forty-two... Oh, hullo Wren. I'm counting frogs for the Lantern Night tally.",
					"Pim: Last year there were a hundred and six. This year I've already found a hundred and nine!"
				]),
				playNpc(ids, PIM, 'pim-hop'),
				when(ids, QUEST, '>=', 2, [
					say(ids, [...PIM_GRIN, 'Pim: Is that a glow-moth on your lantern? Wait till I tell the frogs!'])
				]),
				when(ids, QUEST, '=', 1, [
					say(ids, [
						...WREN,
						'Wren: Have you seen any glow-moths? Auntie Sedge needs one for her lantern.',
						'',
						...PIM_GRIN,
						"Pim: Up the long boardwalk, in the cattails on the north bank. They like anyone who stands still and doesn't sing.",
						'Pim: Which is why they never come near me.'
					])
				]),
				when(ids, QUEST, '=', 0, [
					say(ids, [...PIM_GRIN, 'Pim: Auntie Sedge was looking for you. Something about her lantern. She had her fussing face on.'])
				]),
				action(ids, 'moveNpcAction', { inGameCharacterId: PIM, position: cellCentre(16, 7), faceDirection: 'down' }),
				patrol()
			]
		},
		{
			id: 'glow-moth-reeds',
			name: 'The glow-moth reeds',
			actions: [
				when(ids, QUEST, '>=', 2, [
					say(ids, [...WREN, 'Wren: The other glow-moths bob over the reeds like tiny lanterns of their own.'])
				]),
				when(ids, QUEST, '=', 1, [
					action(ids, 'playSoundAction', { audioId: 'glow-chime' }),
					say(ids, [
						...WREN_SURPRISED,
						"Wren: Oh! A glow-moth. It's landed right on my lantern...",
						'@no_page_break',
						'',
						...WREN,
						'Wren: Hold still, little one. Auntie Sedge has a warm lantern waiting for you.'
					]),
					setStage(ids, 2)
				]),
				when(ids, QUEST, '=', 0, [
					say(ids, [...WREN, 'Wren: Little lights are dancing over the cattails. Auntie Sedge would know what they are.'])
				])
			]
		},
		{
			id: 'path-to-village',
			name: 'Path to the village',
			actions: [action(ids, 'changeActiveMapAction', { destination: { mapId: VILLAGE.id, position: cellCentre(21, 9) } })]
		}
	];
	return { initialActions, storyEvents };
}
