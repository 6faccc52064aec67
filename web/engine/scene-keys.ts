// Scene keys, kept apart from the scene classes so framework-free code can name them.
export const UI_SCENE = 'UIScene';
