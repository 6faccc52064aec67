// The library's search, bundled alone for its benchmark page.
export { filterLibrary, indexCatalogue } from '../../editor/assets/library';
