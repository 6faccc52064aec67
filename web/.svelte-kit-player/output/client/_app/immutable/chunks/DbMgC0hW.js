import{aH as a}from"./DpRqu5hp.js";a();
