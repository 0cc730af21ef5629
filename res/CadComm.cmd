"AI_SELNONE","Deselect all objects",0,3
"AI_SELLAST","Select the objects of the last edit",0,3
"AI_SELINV","Invert the selection",0,3
"AI_SELALL","Select all objects",0,3
"AI_SELALL_AL","Select all objects of the current layer",0,3
"SELMODE0","Selection mode 0",0,3
"SELMODE1","Selection mode 1",0,3
"WPOLYGON","Select inside a polygon",0,3
"CPOLYGON","Select crossing a polygon",0,3
"U","Undo",0,4
"REDO","Redo",0,4
"CUTCLIP","Cut to the clipboard",0,4
"COPYCLIP","Copy to the clipboard",0,4
"COPYBASE","Copy with a base point",0,4
"PASTECLIP","Paste from the clipboard",0,4
"PASTEORIG","Paste at the original coordinates",0,4
"ERASE","Erase objects",0,2
"COPY","Copy objects",0,2
"MIRROR","Mirror objects",0,2
"MOVE","Move objects",0,2
"ROTATE","Rotate objects",0,2
"SCALE","Scale objects",0,2
"PROPERTY","Object properties",0,2
"REGEN","Regenerate the drawing",0,6
"ZOOM","Zoom",0,6
"COLOR","Line colour",0,7
"LAYER","Layer manager",0,7
"LWEIGHT_T","Apply lineweight",0,7
"SNAP","Snap spacing",0,8
"GRID","Grid on or off",0,8
"ORTHO","Ortho snap on or off",0,8
"POLAR","Polar snap on or off",0,8
"SMART_POLAR","Smart polar snap on or off",0,8
"ENDP","End point snap",0,8
"VER","Vertex snap",0,8
"MID","Mid point snap",0,8
"NEA","Nearest snap",0,8
"NON","No object snap",0,8
"ID","Coordinates of a point",0,5
"DIST","Distance between two points",0,5
"AREA","Area",0,5
"OPTIONS","Options",0,5
"FULL_UNDO_SCRIPT","Full undo of scripts",0,5
"LAYOUT","Print layout",0,12
