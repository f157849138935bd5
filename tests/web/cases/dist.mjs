// placeholder
export default [];
