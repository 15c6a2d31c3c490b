// For a window that asked to be transparent on a desktop that cannot show it so: the page has to paint its own ground.
document.documentElement.classList.add("no-compositor");
