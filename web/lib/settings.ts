import { PUBLIC_STANDALONE_GAME_CONTAINER } from '$env/static/public';

/** True in the player build that web exports carry. */
export const isStandaloneGameContainer = PUBLIC_STANDALONE_GAME_CONTAINER === 'TRUE';
