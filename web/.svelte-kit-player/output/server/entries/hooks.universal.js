const reroute = ({ url }) => url.pathname.endsWith("/index.html") ? "/" : void 0;
export {
  reroute
};
