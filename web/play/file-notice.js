// An exported game opened straight from the disk: browsers run no module script and no fetch from
// a file: address, so the page would stay blank. A classic inline script in the player's
// "index.html" shows this instead.
export const FILE_NOTICE =
	'This game must be opened from a web server. Upload the folder to a web host, or serve it locally, and open index.html there.';

/** The script put into the player's page head. */
export const fileNoticeScript = () =>
	`<script>if (location.protocol === 'file:') addEventListener('DOMContentLoaded', function () {` +
	`var notice = document.createElement('p'); notice.className = 'file-notice';` +
	`notice.style.cssText = 'font: 16px sans-serif; padding: 2rem; text-align: center';` +
	`notice.textContent = ${JSON.stringify(FILE_NOTICE)}; document.body.replaceChildren(notice); });</script>`;
